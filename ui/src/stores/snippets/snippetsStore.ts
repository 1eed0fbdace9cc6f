import { newId } from '../persist/newId';
import type { PageStorage } from '../persist/pageStorage';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';

export const SNIPPETS_KEY = 'borvanta-voice-snippets';
export const SNIPPETS_EVENT = 'bv:snippets-changed';

/** Limits of the Snippets tab's fields. */
export const TRIGGER_MAX = 60;
export const EXPANSION_MAX = 4000;

export interface Snippet {
  id: string;
  /** The phrase the user says; never blank. */
  trigger: string;
  /** What replaces it. */
  expansion: string;
  enabled: boolean;
  createdAt: number;
}

export type NewSnippet = Omit<Snippet, 'id' | 'createdAt'>;
export type SnippetPatch = Partial<Omit<Snippet, 'id' | 'createdAt'>>;

export interface SnippetsState {
  /** In the order they were made. */
  snippets: Snippet[];
  addSnippet(snippet: NewSnippet): string;
  updateSnippet(id: string, patch: SnippetPatch): void;
  removeSnippet(id: string): void;
}

export function newSnippetId(): string {
  return newId(3);
}

export function createSnippetsStore(
  storage: PageStorage,
  clock: () => number = Date.now,
): PersistedStore<SnippetsState> {
  return createPersistedStore<SnippetsState>(
    (set, get) => ({
      snippets: [],
      addSnippet(snippet) {
        const id = newSnippetId();
        set({ snippets: [...get().snippets, { ...snippet, id, createdAt: clock() }] });
        return id;
      },
      updateSnippet(id, patch) {
        set({
          snippets: get().snippets.map((snippet) =>
            snippet.id === id ? { ...snippet, ...patch, id: snippet.id, createdAt: snippet.createdAt } : snippet,
          ),
        });
      },
      removeSnippet(id) {
        set({ snippets: get().snippets.filter((snippet) => snippet.id !== id) });
      },
    }),
    { key: SNIPPETS_KEY, storage },
  );
}
