import { useStore, type StoreApi } from 'zustand';
import { useShallow } from 'zustand/react/shallow';

/**
 * A component's view of a store. The selection is compared shallowly, so a
 * selector may build a list or an object of several fields, and the
 * component draws again only when one of its members changed. Reloads keep
 * the objects of unchanged records, so selecting a record by id wakes only
 * for that record.
 */
export function useSelection<S, T>(store: StoreApi<S>, selector: (state: S) => T): T {
  return useStore(store, useShallow(selector));
}
