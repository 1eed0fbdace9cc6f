import { RadioGroup } from 'radix-ui';
import { useTranslation } from '../../../../i18n';
import { PROVIDER_CATALOGUE, type ProviderMeta } from '../../../../stores/providers';
import { CapabilityTags, ProviderBadge } from './ProviderBadge';

/** The services one can add, as a grid of cards; the chosen one is marked. */
export function ProviderPicker({ chosen, onPick }: { chosen: string; onPick(meta: ProviderMeta): void }) {
  const t = useTranslation();
  return (
    <RadioGroup.Root
      className="bv-provider-picker"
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
          className="bv-provider-pick"
          style={chosen === meta.id ? { borderColor: meta.color } : undefined}
          data-testid={`provider-pick-${meta.id}`}
        >
          <ProviderBadge meta={meta} />
          <span className="bv-provider-pick-text">
            <span className="bv-provider-pick-label">{meta.label}</span>
            <CapabilityTags meta={meta} />
          </span>
        </RadioGroup.Item>
      ))}
    </RadioGroup.Root>
  );
}
