import type { MatchMode } from '../../textPasses';
import { newId } from '../persist/newId';
import type { PageStorage } from '../persist/pageStorage';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';

export const DICTIONARY_KEY = 'borvanta-voice-dictionary';
export const DICTIONARY_EVENT = 'bv:dictionary-changed';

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

export type NewDictionaryEntry = Omit<DictionaryEntry, 'id' | 'createdAt'>;
export type DictionaryPatch = Partial<Omit<DictionaryEntry, 'id' | 'createdAt'>>;

export interface DictionaryState {
  /** In the order they were made. */
  entries: DictionaryEntry[];
  addEntry(entry: NewDictionaryEntry): string;
  updateEntry(id: string, patch: DictionaryPatch): void;
  removeEntry(id: string): void;
}

export function newEntryId(): string {
  return newId(3);
}

export function createDictionaryStore(
  storage: PageStorage,
  clock: () => number = Date.now,
): PersistedStore<DictionaryState> {
  return createPersistedStore<DictionaryState>(
    (set, get) => ({
      entries: [],
      addEntry(entry) {
        const id = newEntryId();
        set({ entries: [...get().entries, { ...entry, id, createdAt: clock() }] });
        return id;
      },
      updateEntry(id, patch) {
        set({
          entries: get().entries.map((entry) =>
            entry.id === id ? { ...entry, ...patch, id: entry.id, createdAt: entry.createdAt } : entry,
          ),
        });
      },
      removeEntry(id) {
        set({ entries: get().entries.filter((entry) => entry.id !== id) });
      },
    }),
    { key: DICTIONARY_KEY, storage },
  );
}
