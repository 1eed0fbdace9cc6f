import type { StoreApi } from 'zustand/vanilla';
import type { ListItem } from './listConfig';

/**
 * Puts a removed item back where it was, with its own `id` and `createdAt`,
 * so that undoing a removal leaves the list (and its file) as it was. An item
 * that is back already, from a file edit or another window, is left alone.
 */
export function restoreItem<T extends ListItem, F extends string>(
  store: StoreApi<Record<F, T[]>>,
  field: F,
  item: T,
  index: number,
): void {
  const items = store.getState()[field];
  if (items.some((present) => present.id === item.id)) return;
  const at = Math.max(0, Math.min(index, items.length));
  store.setState({ [field]: [...items.slice(0, at), item, ...items.slice(at)] } as Record<F, T[]>);
}
