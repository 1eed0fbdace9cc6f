import { RefreshCw } from 'lucide-react';
import { useNow } from '../../display';
import { IconButton } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import { swallowAndReport } from '../../../../report';
import { useBalanceQuery, type ProviderMeta, type ProviderRecord } from '../../../../stores/providers';
import { balanceAge, fullBalance, healthColour, usedShare } from './balanceTexts';
import { refreshProviderBalance } from './providerActions';
import styles from './providers.module.css';

/** Often enough for the seconds of a fresh balance's age. */
const AGE_REFRESH_MS = 5000;

/** What the expanded card says about the remaining balance, by the first rule that applies. */
export function BalanceRow({ record, meta }: { record: ProviderRecord; meta: ProviderMeta }) {
  const t = useTranslation();
  const query = useBalanceQuery(record.id);

  if (meta.balanceCapability === 'none') {
    return <Muted>{t('providers.balance.notExposed', { provider: meta.label })}</Muted>;
  }
  if (!record.hasApiKey) return <Muted>{t('providers.balance.addKey')}</Muted>;
  if (record.status === 'fail') return <Muted>{t('providers.balance.failed')}</Muted>;
  if (!record.balance) {
    if (query.balanceRefreshing) return <Muted>{t('providers.balance.checking')}</Muted>;
    return (
      <span className={styles.providerBalance}>
        <span className={styles.providerBalanceError} dir="auto" data-testid="provider-balance-error">
          {query.balanceError || t('providers.balance.unavailable')}
        </span>
        <RefreshButton id={record.id} disabled={false} />
      </span>
    );
  }
  return <KnownBalance record={record} refreshing={query.balanceRefreshing} />;
}

function KnownBalance({ record, refreshing }: { record: ProviderRecord; refreshing: boolean }) {
  const t = useTranslation();
  const now = useNow(AGE_REFRESH_MS);
  const balance = record.balance!;
  const used = usedShare(balance);
  const age = refreshing
    ? t('providers.balance.refreshing')
    : t('providers.balance.refreshedAgo', { time: balanceAge(balance.fetchedAt, now, t) });
  return (
    <span className={styles.providerBalanceKnown}>
      <span className={styles.providerBalance}>
        <span style={{ color: healthColour(balance) }} data-testid="provider-balance">
          {fullBalance(balance, t)}
        </span>
        <span className={styles.providerMuted}>{age}</span>
        <RefreshButton id={record.id} disabled={refreshing} />
      </span>
      {used !== null && (
        <span className={styles.providerBalanceBar} aria-hidden>
          <span style={{ width: `${used * 100}%`, background: healthColour(balance) }} />
        </span>
      )}
    </span>
  );
}

function RefreshButton({ id, disabled }: { id: string; disabled: boolean }) {
  const t = useTranslation();
  return (
    <IconButton
      label={t('providers.refreshBalance')}
      disabled={disabled}
      data-testid="provider-refresh-balance"
      onClick={() => void refreshProviderBalance(id).catch(swallowAndReport('refreshing the balance'))}
    >
      <RefreshCw size={12} aria-hidden />
    </IconButton>
  );
}

function Muted({ children }: { children: string }) {
  return <span className={styles.providerMuted}>{children}</span>;
}
