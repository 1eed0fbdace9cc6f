import { dataFileText, idAllocator, isNonBlankText, isObject, listIn } from '../persist/dataFile';
import type { MatchMode } from '../../textPasses';
import { newEntryId, type DictionaryEntry } from './dictionaryStore';

// dictionary.json: the entries with all their fields, so they can be edited
// by hand or by other tools.

export const DICT_FILE_VERSION = 1;
export const DICTIONARY_WRITE_DELAY_MS = 250;

const MATCH_MODES: readonly MatchMode[] = ['phrase', 'anywhere', 'regex'];

export function serialiseDictionaryFile(entries: readonly DictionaryEntry[]): string {
  return dataFileText({ version: DICT_FILE_VERSION, entries: entries.map(orderedEntry) });
}

/** The entry with its members in the file's order, whatever order the store holds them in. */
function orderedEntry(entry: DictionaryEntry): DictionaryEntry {
  const { id, from, to, enabled, matchMode, caseSensitive, createdAt } = entry;
  return { id, from, to, enabled, matchMode, caseSensitive, createdAt };
}

export function normaliseDictionaryFile(
  parsed: unknown,
  context: { now: number; makeId: () => string } = { now: Date.now(), makeId: newEntryId },
): DictionaryEntry[] {
  const allocateId = idAllocator(context.makeId);
  const entries: DictionaryEntry[] = [];
  for (const element of listIn(parsed, 'entries')) {
    if (!isObject(element) || !isNonBlankText(element.from)) continue;
    entries.push({
      id: allocateId(element.id),
      from: element.from,
      to: typeof element.to === 'string' ? element.to : '',
      enabled: element.enabled !== false,
      matchMode: MATCH_MODES.includes(element.matchMode as MatchMode) ? (element.matchMode as MatchMode) : 'phrase',
      caseSensitive: element.caseSensitive === true,
      createdAt: typeof element.createdAt === 'number' ? element.createdAt : context.now,
    });
  }
  return entries;
}
