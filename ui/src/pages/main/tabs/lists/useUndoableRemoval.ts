import { useEffect, useRef, useState } from 'react';
import type { ListItem } from '../../../../stores/lists/listConfig';

/** How long "Undo" is offered after a removal. */
export const UNDO_MS = 5000;

interface Removal<T> {
  item: T;
  index: number;
}

/**
 * Removing acts at once; for a short while the last removed item can be put
 * back in its place. A hand-made list is the user's work, and one mis-click
 * should not lose part of it.
 */
export function useUndoableRemoval<T extends ListItem>(
  items: readonly T[],
  remove: (id: string) => void,
  restore: (item: T, index: number) => void,
) {
  const [removal, setRemoval] = useState<Removal<T> | null>(null);
  const expiry = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(expiry.current), []);

  const removeWithUndo = (id: string) => {
    const index = items.findIndex((item) => item.id === id);
    if (index < 0) return;
    remove(id);
    setRemoval({ item: items[index], index });
    clearTimeout(expiry.current);
    expiry.current = setTimeout(() => setRemoval(null), UNDO_MS);
  };

  const undo = () => {
    if (!removal) return;
    clearTimeout(expiry.current);
    restore(removal.item, removal.index);
    setRemoval(null);
  };

  return { removed: removal?.item ?? null, removeWithUndo, undo };
}
