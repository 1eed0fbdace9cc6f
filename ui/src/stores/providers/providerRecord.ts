import { getProviderMeta } from './catalogue';

export type ProviderStatus = 'untested' | 'testing' | 'ok' | 'fail';

export interface ProviderBalance {
  raw: number;
  max?: number;
  /** "usd", "chars", or another word read as credits. */
  unit: string;
  fetchedAt: number;
}

/**
 * One configured account with a cloud speech service. Its API key lives in
 * the credential store; the state of a running balance query lives in the
 * page only (`BalanceQuery`).
 */
export interface ProviderRecord {
  id: string;
  /** A catalogue id; records of unknown services are kept but not shown. */
  providerId: string;
  label: string;
  baseUrl: string;
  model: string;
  models: string[];
  enabled: boolean;
  hasApiKey: boolean;
  createdAt: number;
  status: ProviderStatus;
  balance?: ProviderBalance;
}

/** Model ids AssemblyAI has since renamed, and their new names. */
const ASSEMBLYAI_RENAMED: Readonly<Record<string, string>> = {
  best: 'universal-3-pro',
  nano: 'universal-2',
};

/**
 * The models a record keeps when it names none: its service's catalogue
 * models (none for "custom"), or for a service outside the catalogue the one
 * model it uses, if any.
 */
export function fallbackModels(providerId: string, model: unknown): string[] {
  const meta = getProviderMeta(providerId);
  if (meta) return [...meta.models];
  return typeof model === 'string' && model !== '' ? [model] : [];
}

/** Mends a record read from storage, whatever an older version left in it. */
export function repairRecord(record: ProviderRecord): ProviderRecord {
  let models =
    Array.isArray(record.models) && record.models.length > 0
      ? [...record.models]
      : fallbackModels(record.providerId, record.model);
  let model = record.model;
  if (record.providerId === 'assemblyai') {
    models = unique(models.map(renamedAssemblyModel));
    model = renamedAssemblyModel(model);
  }
  if (models.length > 0 && !models.includes(model)) model = models[0];

  // A balance query belongs to the page that runs it (`BalanceQuery`), never
  // to a stored record; one that carries a query's state anyway loses it.
  const { balanceRefreshing: _running, balanceError: _failed, ...stored } = record as ProviderRecord & {
    balanceRefreshing?: unknown;
    balanceError?: unknown;
  };
  return { ...stored, models, model };
}

/**
 * A test that was running when the program last closed never finishes; left
 * "testing", its record could never be tested again. Only the first load
 * settles it: a reload may bring the state of a test this page is running.
 */
export function settleInterruptedTest(record: ProviderRecord): ProviderRecord {
  return record.status === 'testing' ? { ...record, status: 'untested' } : record;
}

function renamedAssemblyModel(model: string): string {
  return ASSEMBLYAI_RENAMED[model] ?? model;
}

function unique(values: string[]): string[] {
  return [...new Set(values)];
}

