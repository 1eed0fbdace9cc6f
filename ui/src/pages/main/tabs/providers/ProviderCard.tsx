import { ChevronDown } from 'lucide-react';
import { Accordion } from 'radix-ui';
import type { ReactNode } from 'react';
import { Button } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import { swallowAndReport } from '../../../../report';
import type { ProviderMeta, ProviderRecord } from '../../../../stores/providers';
import { BalanceRow } from './BalanceRow';
import { UnsavedBadge } from '../lists/UnsavedBadge';
import { CardStatus } from './CardStatus';
import { MaskedKey } from './MaskedKey';
import { ModelManager } from './ModelManager';
import { CapabilityTags, ProviderBadge } from './ProviderBadge';
import { makeActive, testProviderAccount } from './providerActions';
import { useTestFailure } from './testFailures';
import styles from './providers.module.css';

interface Props {
  record: ProviderRecord;
  meta: ProviderMeta;
  active: boolean;
  /** True when providers.json does not hold the record as shown yet. */
  unsaved?: boolean;
  expanded: boolean;
  onEdit(): void;
  onRemove(): void;
}

/** One account: a header that opens it, and inside the key, models, balance and actions. */
export function ProviderCard({ record, meta, active, unsaved = false, expanded, onEdit, onRemove }: Props) {
  const t = useTranslation();
  const failure = useTestFailure(record.id);
  const testing = record.status === 'testing';

  return (
    <Accordion.Item value={record.id} className={styles.providerCard} data-testid="provider-card" data-provider={meta.id}>
      <Accordion.Header className={styles.providerCardHeader}>
        <Accordion.Trigger className={styles.providerCardTrigger} data-testid="provider-toggle">
          <ProviderBadge meta={meta} />
          <span className={styles.providerCardNames}>
            <span className={styles.providerCardLabel} dir="auto" data-testid="provider-label">
              {record.label}
            </span>
            <span className={styles.providerCardMeta}>
              <span>{meta.label}</span>
              <CapabilityTags meta={meta} />
            </span>
          </span>
          {active && (
            <span className={styles.providerActive} data-testid="provider-active">
              {t('providers.active')}
            </span>
          )}
          {unsaved && <UnsavedBadge />}
          <CardStatus record={record} />
          <span className={styles.providerChevron} title={t(expanded ? 'providers.collapse' : 'providers.expand')}>
            <ChevronDown size={14} aria-hidden />
          </span>
        </Accordion.Trigger>
      </Accordion.Header>
      {record.status === 'fail' && failure && (
        <p className={styles.providerFailure} dir="auto" data-testid="provider-failure">
          {failure}
        </p>
      )}
      <Accordion.Content className={styles.providerCardBody}>
        <dl className={styles.providerRows}>
          <Row label={t('providers.apiKeyLabel')}>
            <MaskedKey id={record.id} hasApiKey={record.hasApiKey} />
          </Row>
          <Row label={t('providers.modelsLabel')}>
            <ModelManager record={record} meta={meta} />
          </Row>
          <Row label={t('providers.balanceLabel')}>
            <BalanceRow record={record} meta={meta} />
          </Row>
          {meta.hasBaseUrl && record.baseUrl !== '' && (
            <Row label={t('providers.form.baseUrl')}>
              <code className={styles.providerUrl} dir="ltr">
                {record.baseUrl}
              </code>
            </Row>
          )}
        </dl>
        <div className={styles.providerActions}>
          <Button
            disabled={testing || !record.hasApiKey}
            data-testid="provider-test"
            onClick={() => void testProviderAccount(record.id).catch(swallowAndReport('testing the connection'))}
          >
            {t(testing ? 'providers.status.testing' : 'providers.test')}
          </Button>
          {record.hasApiKey && !active && (
            <Button data-testid="provider-set-active" onClick={() => makeActive(record.id)}>
              {t('providers.setActive')}
            </Button>
          )}
          <Button data-testid="provider-edit" onClick={onEdit}>
            {t('providers.edit')}
          </Button>
          <Button variant="danger" data-testid="provider-remove" onClick={onRemove}>
            {t('providers.remove')}
          </Button>
        </div>
      </Accordion.Content>
    </Accordion.Item>
  );
}

function Row({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className={styles.providerRow}>
      <dt>{label}</dt>
      <dd>{children}</dd>
    </div>
  );
}
