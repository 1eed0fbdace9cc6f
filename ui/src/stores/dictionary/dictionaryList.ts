import type { MatchMode } from '../../textPasses';
import { isNonBlankText } from '../persist/dataFile';
import type { PageStorage } from '../persist/pageStorage';
import { defineList, type ItemPatch, type NewItem } from '../lists/listConfig';
import { listFile } from '../lists/listFile';
import { createListStore, type ListState } from '../lists/listStore';

// The dictionary: corrections applied to every transcript, kept as a list
// store and mirrored to dictionary.json.

export const DICTIONARY_KEY = 'borvanta-voice-dictionary';
export const DICTIONARY_EVENT = 'bv:dictionary-changed';
export const DICT_FILE_VERSION = 1;
export const DICTIONARY_WRITE_DELAY_MS = 250;

export interface DictionaryEntry {
  id: string;
  /** What is heard; never blank. */
  from: string;
  /** What it becomes; may be empty. */
  to: string;
  enabled: boolean;
  matchMode: MatchMode;
  caseSensitive: boolean;
  createdAt: number;
}

const MATCH_MODES: readonly MatchMode[] = ['phrase', 'anywhere', 'regex'];

export const DICTIONARY_LIST = defineList<DictionaryEntry>()({
  key: DICTIONARY_KEY,
  event: DICTIONARY_EVENT,
  field: 'entries',
  file: {
    name: 'dictionary',
    version: DICT_FILE_VERSION,
    writeDelayMs: DICTIONARY_WRITE_DELAY_MS,
    members: ['id', 'from', 'to', 'enabled', 'matchMode', 'caseSensitive', 'createdAt'],
    readElement: (element) =>
      // `from` is kept as written: a hand edit's spaces may be meant.
      isNonBlankText(element.from)
        ? {
            from: element.from,
            to: typeof element.to === 'string' ? element.to : '',
            enabled: element.enabled !== false,
            matchMode: MATCH_MODES.includes(element.matchMode as MatchMode) ? (element.matchMode as MatchMode) : 'phrase',
            caseSensitive: element.caseSensitive === true,
          }
        : null,
  },
});

/** `entries` in the order made, with `add`, `update` and `remove`. */
export type DictionaryState = ListState<DictionaryEntry, 'entries'>;
export type NewDictionaryEntry = NewItem<DictionaryEntry>;
export type DictionaryPatch = ItemPatch<DictionaryEntry>;

export function createDictionaryStore(storage: PageStorage, clock?: () => number) {
  return createListStore(DICTIONARY_LIST, storage, clock);
}

export const { serialise: serialiseDictionaryFile, normalise: normaliseDictionaryFile } = listFile(DICTIONARY_LIST);
