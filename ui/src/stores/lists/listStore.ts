import { boundedCache } from '../persist/boundedCache';
import { newId } from '../persist/newId';
import type { PageStorage } from '../persist/pageStorage';
import { STORE_VERSION, createPersistedStore, type PersistedStore } from '../persist/persistedStore';
import type { ItemPatch, ListConfig, ListItem, NewItem } from './listConfig';

/**
 * The record of a list store: the items under the list's own field name and
 * three operations named after its item (`entries`, `addEntry`, … for the
 * dictionary; `snippets`, `addSnippet`, … for the snippets).
 */
export type ListState<T extends ListItem, F extends string, N extends string> = { [K in F]: T[] } & {
  /** Appends the item with a new `id` and `createdAt` now; returns the `id`. */
  [K in `add${N}`]: (item: NewItem<T>) => string;
} & {
  /** Merges the patch into the item; `id` and `createdAt` never change. */
  [K in `update${N}`]: (id: string, patch: ItemPatch<T>) => void;
} & {
  [K in `remove${N}`]: (id: string) => void;
};

/** A random UUID, or three groups of 8 random hexadecimal digits. */
export function newListItemId(): string {
  return newId(3);
}

/** A persisted page store holding one list in the order its items were made; the whole state is stored. */
export function createListStore<T extends ListItem, F extends string, N extends string>(
  config: ListConfig<T, F, N>,
  storage: PageStorage,
  clock: () => number = Date.now,
): PersistedStore<ListState<T, F, N>> {
  type State = ListState<T, F, N>;
  const { field, itemName } = config;
  return createPersistedStore<State>(
    (set, get) => {
      const items = (): T[] => (get() as Record<F, T[]>)[field];
      const setItems = (next: T[]) => set({ [field]: next } as Partial<State>);
      const operations = {
        [`add${itemName}`]: (item: NewItem<T>) => {
          const id = newListItemId();
          setItems([...items(), { ...item, id, createdAt: clock() } as T]);
          return id;
        },
        [`update${itemName}`]: (id: string, patch: ItemPatch<T>) => {
          setItems(
            items().map((item) => (item.id === id ? { ...item, ...patch, id: item.id, createdAt: item.createdAt } : item)),
          );
        },
        [`remove${itemName}`]: (id: string) => {
          setItems(items().filter((item) => item.id !== id));
        },
      };
      return { [field]: [], ...operations } as unknown as State;
    },
    {
      key: config.key,
      // A list too long to cache starts empty until its file is read.
      storage: boundedCache(storage, JSON.stringify({ state: { [field]: [] }, version: STORE_VERSION })),
    },
  );
}
