import { Cloud } from 'lucide-react';
import { Accordion } from 'radix-ui';
import { useState } from 'react';
import { useTranslation } from '../../../i18n';
import { swallowAndReport } from '../../../report';
import {
  balanceQueriesStore,
  balanceQueryOf,
  getProviderMeta,
  providersStore,
  sameProviderInFile,
  useProviders,
  type ProviderRecord,
} from '../../../stores/providers';
import { useSettings } from '../../../stores/settings';
import { ProviderCard } from './providers/ProviderCard';
import { ProviderForm } from './providers/ProviderForm';
import {
  refreshProviderBalance,
  removeProviderAccount,
  testProviderAccount,
  wantsBalanceOnOpen,
} from './providers/providerActions';
import { RemoveDialog } from './providers/RemoveDialog';
import { UnknownProviders } from './providers/UnknownProviders';
import { AddAnotherCard } from './lists/AddAnotherCard';
import { DataFileNotice } from './lists/DataFileNotice';
import { useUnsavedIds } from './lists/useUnsavedIds';
import { Button, EmptyState, TabIntro, TabPage } from '../../../components';
import styles from './providers/providers.module.css';

/** Which form is open: none, the add form, or the edit form of one record. */
type OpenForm = null | { editing: string | null };

/** The user's accounts with cloud speech services: keys, tests, balances, models and the active one. */
export function ProvidersTab() {
  const t = useTranslation();
  const records = useProviders((state) => state.providers);
  const activeId = useSettings((settings) => settings.activeProviderId);
  const [expanded, setExpanded] = useState('');
  const [form, setForm] = useState<OpenForm>(null);
  const [removing, setRemoving] = useState<ProviderRecord | null>(null);

  const unsaved = useUnsavedIds('providers', records, sameProviderInFile);
  const known = records.filter((record) => getProviderMeta(record.providerId));
  const unknown = records.filter((record) => !getProviderMeta(record.providerId));

  const expand = (id: string) => {
    setExpanded(id);
    const record = id === '' ? undefined : providersStore.getState().getProvider(id);
    const refreshing = balanceQueryOf(balanceQueriesStore.getState(), id).balanceRefreshing;
    if (record && wantsBalanceOnOpen(record, refreshing)) {
      void refreshProviderBalance(id).catch(swallowAndReport('refreshing the balance'));
    }
  };
  const test = (id: string) => void testProviderAccount(id).catch(swallowAndReport('testing the connection'));
  const saved = (id: string, keySaved: boolean) => {
    setForm(null);
    // The test that follows a new key fetches the balance itself.
    if (keySaved) {
      setExpanded(id);
      test(id);
    } else {
      expand(id);
    }
  };
  const remove = (record: ProviderRecord) => {
    setRemoving(null);
    if (expanded === record.id) setExpanded('');
    if (form?.editing === record.id) setForm(null);
    void removeProviderAccount(record.id).catch(swallowAndReport('removing the provider'));
  };
  const addForm = <ProviderForm onSaved={saved} onCancel={() => setForm(null)} />;

  return (
    <TabPage title={t('providers.title')}>
      <TabIntro>{t('providers.description')}</TabIntro>
      <DataFileNotice file="providers" />
      {known.length === 0 && form === null && (
        <EmptyState
          icon={Cloud}
          title={t('providers.empty')}
          text={t('providers.empty.desc')}
          testId="providers-empty"
          action={
            <Button variant="primary" data-testid="providers-add" onClick={() => setForm({ editing: null })}>
              {t('providers.add')}
            </Button>
          }
        />
      )}
      {known.length > 0 && (
        <Accordion.Root type="single" collapsible value={expanded} onValueChange={expand} className={styles.providerList}>
          {known.map((record) =>
            form?.editing === record.id ? (
              <ProviderForm
                key={record.id}
                editing={record}
                onSaved={saved}
                onCancel={() => setForm(null)}
              />
            ) : (
              <ProviderCard
                key={record.id}
                record={record}
                meta={getProviderMeta(record.providerId)!}
                active={record.id === activeId}
                unsaved={unsaved.has(record.id)}
                expanded={expanded === record.id}
                onEdit={() => setForm({ editing: record.id })}
                onRemove={() => setRemoving(record)}
              />
            ),
          )}
        </Accordion.Root>
      )}
      {form?.editing === null
        ? addForm
        : known.length > 0 && (
            <AddAnotherCard
              label={t('providers.addAnother')}
              testId="providers-add"
              onClick={() => setForm({ editing: null })}
            />
          )}
      <UnknownProviders records={unknown} onRemove={setRemoving} />
      <RemoveDialog
        label={removing?.label ?? null}
        onConfirm={() => removing && remove(removing)}
        onClose={() => setRemoving(null)}
      />
    </TabPage>
  );
}
