import type { ProviderMeta } from '../../../../stores/providers';
import { badgeColours } from './keyAndColour';

/** The provider's short label in its own colour. */
export function ProviderBadge({ meta }: { meta: ProviderMeta }) {
  return (
    <span className="bv-provider-badge" style={badgeColours(meta.color)} aria-hidden>
      {meta.shortLabel}
    </span>
  );
}

/** The provider's capability words, as small tags. */
export function CapabilityTags({ meta }: { meta: ProviderMeta }) {
  return (
    <span className="bv-provider-tags">
      {meta.capabilityTags.map((tag) => (
        <span key={tag} className="bv-provider-tag">
          {tag}
        </span>
      ))}
    </span>
  );
}
