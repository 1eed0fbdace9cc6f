import {
  deleteSecret,
  fetchProviderBalance,
  getSecret,
  saveSecret,
  testProviderConnection,
  type ProviderCheckRequest,
} from '../../../../bridge';
import { failureText } from '../../../../report';
import {
  balanceQueriesStore,
  getProviderMeta,
  newProviderId,
  providerSecretKey,
  providersStore,
  type ProviderRecord,
} from '../../../../stores/providers';
import { settingsStore } from '../../../../stores/settings';
import type { ProviderFormFields } from './formRules';
import { setTestFailure } from './testFailures';

// What the Providers tab does with a record, its key and the core: add,
// edit, remove, test and refresh the balance. Keys go straight from the form
// to the credential store and from there to the core; none is kept here.

export type SaveOutcome =
  | { saved: true; id: string; keySaved: boolean }
  | { saved: false; message: string };

const providers = () => providersStore.getState();

/**
 * Adds a record from the add form. The key is stored first, under the id the
 * record will get: when the credential store refuses it, nothing is added and
 * the form can be saved again as it is.
 */
export async function addProviderAccount(fields: ProviderFormFields): Promise<SaveOutcome> {
  const meta = getProviderMeta(fields.providerId);
  if (!meta) return { saved: false, message: '' };
  const id = newProviderId();
  const key = fields.apiKey.trim();
  if (key !== '') {
    try {
      await saveSecret(providerSecretKey(id), key);
    } catch (failure) {
      return { saved: false, message: failureText(failure) };
    }
  }
  const typedModel = fields.model.trim();
  const typedUrl = fields.baseUrl.trim();
  providers().addProvider(
    {
      providerId: meta.id,
      label: fields.label.trim() || meta.label,
      baseUrl: meta.hasBaseUrl && typedUrl !== '' ? typedUrl : meta.defaultBaseUrl,
      model: meta.models[0] ?? typedModel,
      models: meta.models.length > 0 ? [...meta.models] : typedModel !== '' ? [typedModel] : [],
      hasApiKey: key !== '',
      enabled: true,
    },
    id,
  );
  // The first account added is the one dictation uses.
  if (settingsStore.getState().activeProviderId === '') settingsStore.getState().setActiveProviderId(id);
  return { saved: true, id, keySaved: key !== '' };
}

/**
 * Saves the edit form. The name and address are stored at once; a new key
 * then goes to the credential store, and only when it is stored does the
 * record claim it. A changed address makes the last test and balance stale.
 */
export async function editProviderAccount(id: string, fields: ProviderFormFields): Promise<SaveOutcome> {
  const record = providers().getProvider(id);
  const meta = record && getProviderMeta(record.providerId);
  if (!record || !meta) return { saved: false, message: '' };
  const baseUrl = meta.hasBaseUrl ? fields.baseUrl.trim() : '';
  const addressChanged = meta.hasBaseUrl && baseUrl !== record.baseUrl;
  providers().updateProvider(id, {
    label: fields.label.trim() || meta.label,
    baseUrl,
    ...(addressChanged ? { status: 'untested' as const, balance: undefined } : {}),
  });
  if (addressChanged) forgetChecks(id);

  const key = fields.apiKey.trim();
  if (key === '') return { saved: true, id, keySaved: false };
  try {
    await saveSecret(providerSecretKey(id), key);
  } catch (failure) {
    return { saved: false, message: failureText(failure) };
  }
  providers().updateProvider(id, { hasApiKey: true });
  return { saved: true, id, keySaved: true };
}

/** Removes the record and its key; no record stays active that no longer exists. */
export async function removeProviderAccount(id: string): Promise<void> {
  providers().removeProvider(id);
  forgetChecks(id);
  if (settingsStore.getState().activeProviderId === id) settingsStore.getState().setActiveProviderId('');
  await deleteSecret(providerSecretKey(id));
}

export function makeActive(id: string): void {
  settingsStore.getState().setActiveProviderId(id);
}

/** Tests the stored key; a passing test goes on to the balance. */
export async function testProviderAccount(id: string): Promise<void> {
  const run = tests.start(id);
  const key = await storedKey(id);
  if (!tests.isLatest(id, run)) return;
  if (!key) {
    providers().updateProvider(id, { status: 'fail' });
    setTestFailure(id, undefined);
    return;
  }
  const check = checkRequest(id, key);
  if (!check) return;
  providers().updateProvider(id, { status: 'testing' });
  const result = await testProviderConnection(check);
  if (!tests.isLatest(id, run)) return;
  providers().updateProvider(id, { status: result.ok ? 'ok' : 'fail' });
  setTestFailure(id, result.ok ? undefined : result.error);
  if (result.ok) await refreshProviderBalance(id);
}

/** Asks the core for the remaining balance, where the provider has one. */
export async function refreshProviderBalance(id: string): Promise<void> {
  const record = providers().getProvider(id);
  const meta = record && getProviderMeta(record.providerId);
  if (!record || !meta || meta.balanceCapability === 'none' || !record.hasApiKey) return;
  const run = balances.start(id);
  const queries = balanceQueriesStore.getState();
  queries.startBalanceRefresh(id);
  const key = await storedKey(id);
  const check = key ? checkRequest(id, key) : undefined;
  if (!check) {
    if (balances.isLatest(id, run)) queries.finishBalanceRefresh(id);
    return;
  }
  const result = await fetchProviderBalance(check);
  if (!balances.isLatest(id, run)) return;
  if (!result.supported) {
    providers().updateProvider(id, { balance: undefined });
    queries.finishBalanceRefresh(id);
  } else if (result.error !== undefined || typeof result.raw !== 'number') {
    providers().updateProvider(id, { balance: undefined });
    // With neither an error nor an amount the row reads "Balance unavailable".
    queries.finishBalanceRefresh(id, result.error);
  } else {
    const balance = { raw: result.raw, unit: result.unit ?? 'usd', fetchedAt: Date.now() };
    providers().updateProvider(id, { balance: typeof result.max === 'number' ? { ...balance, max: result.max } : balance });
    queries.finishBalanceRefresh(id);
  }
}

/** Whether opening the card should fetch the balance: it has none yet, and nothing else is asking. */
export function wantsBalanceOnOpen(record: ProviderRecord, refreshing: boolean): boolean {
  const meta = getProviderMeta(record.providerId);
  return (
    meta !== undefined &&
    meta.balanceCapability !== 'none' &&
    record.hasApiKey &&
    record.balance === undefined &&
    record.status !== 'testing' &&
    !refreshing
  );
}

/** The record's key from the credential store, or "" when none is stored. */
async function storedKey(id: string): Promise<string> {
  const key = (await getSecret(providerSecretKey(id))) ?? '';
  return key.trim() === '' ? '' : key;
}

/** The core's arguments for a record, read when the request is made. */
function checkRequest(id: string, apiKey: string): ProviderCheckRequest | undefined {
  const record = providers().getProvider(id);
  const meta = record && getProviderMeta(record.providerId);
  if (!record || !meta) return undefined;
  return { providerId: meta.id, apiKey, baseUrl: meta.hasBaseUrl ? record.baseUrl : null };
}

/**
 * The latest run of one kind of request per record: an answer that arrives
 * after a newer request, an address change or a removal is dropped.
 */
function latestRuns() {
  const latest = new Map<string, number>();
  let counter = 0;
  return {
    start(id: string): number {
      latest.set(id, ++counter);
      return counter;
    },
    isLatest: (id: string, run: number) => latest.get(id) === run,
    forget: (id: string) => latest.delete(id),
  };
}

const tests = latestRuns();
const balances = latestRuns();

function forgetChecks(id: string): void {
  tests.forget(id);
  balances.forget(id);
  setTestFailure(id, undefined);
  balanceQueriesStore.getState().finishBalanceRefresh(id);
}
