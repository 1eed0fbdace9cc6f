import type { Translate } from '../../../../i18n';
import { useTranslation } from '../../../../i18n';
import type { ProviderRecord, ProviderStatus } from '../../../../stores/providers';
import { compactBalance, healthColour } from './balanceTexts';
import styles from './providers.module.css';

const STATUS_COLOURS: Record<ProviderStatus, string | undefined> = {
  untested: undefined,
  testing: '#facc15',
  ok: '#10a37f',
  fail: '#ef4444',
};

const STATUS_TEXTS = {
  untested: 'providers.status.untested',
  testing: 'providers.status.testing',
  ok: 'providers.status.ok',
  fail: 'providers.status.fail',
} as const satisfies Record<ProviderStatus, Parameters<Translate>[0]>;

/** The card header's last word: the balance when the key works and one is known, else the test status. */
export function CardStatus({ record }: { record: ProviderRecord }) {
  const t = useTranslation();
  const status = STATUS_TEXTS[record.status] ? record.status : 'untested';
  if (status === 'ok' && record.balance) {
    return (
      <span className={styles.providerStatus} style={{ color: healthColour(record.balance) }} dir="ltr" data-testid="provider-status">
        {compactBalance(record.balance, t)}
      </span>
    );
  }
  const colour = STATUS_COLOURS[status];
  return (
    <span
      className={colour ? styles.providerStatus : `${styles.providerStatus} ${styles.providerStatusMuted}`}
      style={colour ? { color: colour } : undefined}
      data-status={status}
      data-testid="provider-status"
    >
      {t(STATUS_TEXTS[status])}
    </span>
  );
}
