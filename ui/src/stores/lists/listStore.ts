import { boundedCache } from '../persist/boundedCache';
import { newId } from '../persist/newId';
import type { PageStorage } from '../persist/pageStorage';
import { STORE_VERSION, createPersistedStore, type PersistedStore } from '../persist/persistedStore';
import type { ItemPatch, ListConfig, ListItem, NewItem } from './listConfig';

/** What every list store does with its items, whichever list it holds. */
export interface ListOperations<T extends ListItem> {
  /** Appends the item with a new `id` and `createdAt` now; returns the `id`. */
  add(item: NewItem<T>): string;
  /** Merges the patch into the item; `id` and `createdAt` never change. */
  update(id: string, patch: ItemPatch<T>): void;
  remove(id: string): void;
}

/**
 * The record of a list store: the items under the list's own field name
 * (`entries` for the dictionary, `snippets` for the snippets, the name their
 * stored copies and files use) and the operations every list shares.
 */
export type ListState<T extends ListItem, F extends string> = Record<F, T[]> & ListOperations<T>;

/** A record of one member whose name is only known as a type. */
function memberRecord<F extends string, V>(field: F, value: V): Record<F, V> {
  return { [field]: value } as Record<F, V>;
}

/** A random UUID, or three groups of 8 random hexadecimal digits. */
export function newListItemId(): string {
  return newId(3);
}

/** A persisted page store holding one list in the order its items were made; the whole state is stored. */
export function createListStore<T extends ListItem, F extends string>(
  config: ListConfig<T, F>,
  storage: PageStorage,
  clock: () => number = Date.now,
): PersistedStore<ListState<T, F>> {
  type State = ListState<T, F>;
  const { field } = config;
  return createPersistedStore<State>(
    (set, get) => {
      const items = (): T[] => get()[field];
      const setItems = (next: T[]) => set(memberRecord(field, next) as Partial<State>);
      const operations: ListOperations<T> = {
        add: (item) => {
          const id = newListItemId();
          setItems([...items(), { ...item, id, createdAt: clock() } as T]);
          return id;
        },
        update: (id, patch) => {
          setItems(
            items().map((item) => (item.id === id ? { ...item, ...patch, id: item.id, createdAt: item.createdAt } : item)),
          );
        },
        remove: (id) => {
          setItems(items().filter((item) => item.id !== id));
        },
      };
      return { ...memberRecord(field, [] as T[]), ...operations };
    },
    {
      key: config.key,
      // A list too long to cache starts empty until its file is read.
      storage: boundedCache(storage, JSON.stringify({ state: { [field]: [] }, version: STORE_VERSION })),
    },
  );
}
