import type { ProviderMeta } from '../../../../stores/providers';
import { badgeColours } from './keyAndColour';
import styles from './providers.module.css';

/** The provider's short label in its own colour. */
export function ProviderBadge({ meta }: { meta: ProviderMeta }) {
  return (
    <span className={styles.providerBadge} style={badgeColours(meta.color)} aria-hidden>
      {meta.shortLabel}
    </span>
  );
}

/** The provider's capability words, as small tags. */
export function CapabilityTags({ meta }: { meta: ProviderMeta }) {
  return (
    <span className={styles.providerTags}>
      {meta.capabilityTags.map((tag) => (
        <span key={tag} className={styles.providerTag}>
          {tag}
        </span>
      ))}
    </span>
  );
}
