import { RadioGroup } from 'radix-ui';
import { useTranslation } from '../../../../i18n';
import { PROVIDER_CATALOGUE, type ProviderMeta } from '../../../../stores/providers';
import { CapabilityTags, ProviderBadge } from './ProviderBadge';
import styles from './providers.module.css';

/** The services one can add, as a grid of cards; the chosen one is marked. */
export function ProviderPicker({ chosen, onPick }: { chosen: string; onPick(meta: ProviderMeta): void }) {
  const t = useTranslation();
  return (
    <RadioGroup.Root
      className={styles.providerPicker}
      value={chosen}
      aria-label={t('providers.form.provider')}
      onValueChange={(id) => {
        const meta = PROVIDER_CATALOGUE.find((entry) => entry.id === id);
        if (meta) onPick(meta);
      }}
    >
      {PROVIDER_CATALOGUE.map((meta) => (
        <RadioGroup.Item
          key={meta.id}
          value={meta.id}
          className={styles.providerPick}
          style={chosen === meta.id ? { borderColor: meta.color } : undefined}
          data-testid={`provider-pick-${meta.id}`}
        >
          <ProviderBadge meta={meta} />
          <span className={styles.providerPickText}>
            <span className={styles.providerPickLabel}>{meta.label}</span>
            <CapabilityTags meta={meta} />
          </span>
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}
