import {
  dataFileText,
  idAllocator,
  isFiniteNumber,
  isNonBlankText,
  isNonEmptyText,
  isObject,
  listIn,
} from '../persist/dataFile';
import { getProviderMeta } from './catalogue';
import { fallbackModels, type ProviderRecord } from './providerRecord';
import { newProviderId } from './providersStore';

// providers.json: the records without anything secret or transient, so the
// list can be edited by hand or by other tools. The page owns the format.

export const PROVIDERS_FILE_VERSION = 1;
export const PROVIDERS_WRITE_DELAY_MS = 300;

/** The file's members of a record, in the order the file lists them. */
const FILE_MEMBERS = ['id', 'providerId', 'label', 'baseUrl', 'model', 'models', 'enabled'] as const;

export function serialiseProvidersFile(records: readonly ProviderRecord[]): string {
  const providers = records.map((record) => {
    const entry: Record<string, unknown> = {};
    for (const member of FILE_MEMBERS) entry[member] = record[member];
    return entry;
  });
  // Members whose value is undefined drop out here.
  return dataFileText({ version: PROVIDERS_FILE_VERSION, providers });
}

/** True when two versions of a record would be written to the file alike. */
export function sameProviderInFile(a: ProviderRecord, b: ProviderRecord): boolean {
  return a === b || FILE_MEMBERS.every((member) => JSON.stringify(a[member]) === JSON.stringify(b[member]));
}

interface NormaliseContext {
  now: number;
  makeId: () => string;
}

/** The records a parsed file describes, keeping what only the page knows from the current records. */
export function normaliseProvidersFile(
  parsed: unknown,
  current: readonly ProviderRecord[],
  context: NormaliseContext = { now: Date.now(), makeId: newProviderId },
): ProviderRecord[] {
  const list = listIn(parsed, 'providers');
  const allocateId = idAllocator(context.makeId);
  const records: ProviderRecord[] = [];
  for (const element of list) {
    if (!isObject(element) || !isNonEmptyText(element.providerId)) continue;
    const providerId = element.providerId;
    const meta = getProviderMeta(providerId);

    const id = allocateId(element.id);

    const listed = Array.isArray(element.models)
      ? element.models.filter(isNonBlankText)
      : [];
    const models = listed.length > 0 ? listed : fallbackModels(providerId, element.model);
    let model = isNonEmptyText(element.model) ? element.model : (models[0] ?? '');
    if (models.length > 0 && !models.includes(model)) model = models[0];

    const known = current.find((record) => record.id === id);
    const record: ProviderRecord = {
      id,
      providerId,
      label: isNonEmptyText(element.label) ? element.label : (meta?.label ?? providerId),
      baseUrl: isNonEmptyText(element.baseUrl) ? element.baseUrl : (meta?.defaultBaseUrl ?? ''),
      model,
      models,
      enabled: element.enabled !== false,
      hasApiKey: known?.hasApiKey ?? false,
      createdAt: known?.createdAt ?? (isFiniteNumber(element.createdAt) ? element.createdAt : context.now),
      status: known?.status ?? 'untested',
    };
    if (known?.balance) record.balance = known.balance;
    records.push(record);
  }
  return records;
}
