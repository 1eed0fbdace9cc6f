import { Button, Panel } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import type { ProviderRecord } from '../../../../stores/providers';
import styles from './providers.module.css';

/** Records of services this version does not know (a hand-edited file): shown so they can be removed. */
export function UnknownProviders({ records, onRemove }: { records: ProviderRecord[]; onRemove(record: ProviderRecord): void }) {
  const t = useTranslation();
  if (records.length === 0) return null;
  return (
    <Panel title={t('providers.unknown')} description={t('providers.unknown.desc')} testId="provider-unknown">
      {records.map((record) => (
        <div key={record.id} className={styles.providerUnknownRow} data-testid="provider-unknown-row">
          <span className={styles.providerCardLabel} dir="auto">
            {record.label}
          </span>
          <code className={styles.providerMuted} dir="ltr">
            {record.providerId}
          </code>
          <Button variant="danger" data-testid="provider-unknown-remove" onClick={() => onRemove(record)}>
            {t('providers.remove')}
          </Button>
        </div>
      ))}
    </Panel>
  );
}
