import { useTranslation } from '../../../../i18n';
import type { ProviderRecord } from '../../../../stores/providers';

/** Records of services this version does not know (a hand-edited file): shown so they can be removed. */
export function UnknownProviders({ records, onRemove }: { records: ProviderRecord[]; onRemove(record: ProviderRecord): void }) {
  const t = useTranslation();
  if (records.length === 0) return null;
  return (
    <section className="bv-provider-unknown" data-testid="provider-unknown">
      <h2 className="bv-provider-section-title">{t('providers.unknown')}</h2>
      <p className="bv-provider-muted">{t('providers.unknown.desc')}</p>
      {records.map((record) => (
        <div key={record.id} className="bv-provider-unknown-row" data-testid="provider-unknown-row">
          <span className="bv-provider-card-label" dir="auto">
            {record.label}
          </span>
          <code className="bv-provider-muted" dir="ltr">
            {record.providerId}
          </code>
          <button
            type="button"
            className="bv-provider-button bv-provider-button-danger"
            data-testid="provider-unknown-remove"
            onClick={() => onRemove(record)}
          >
            {t('providers.remove')}
          </button>
        </div>
      ))}
    </section>
  );
}
