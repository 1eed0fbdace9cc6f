import { createStore, type StoreApi } from 'zustand/vanilla';

// How a data file stands with the page's copy of its list, for the tab where
// the list is edited: whether the file could be read, what became of a file
// that could not be used as it was, and whether the last change is saved.

export type FileProblem =
  /** The file could not be used as it was; a copy was kept and a fresh file started. */
  | { kind: 'setAside'; path: string; kept: number }
  /** The file could not be read; it is left alone and nothing is written to it. */
  | { kind: 'readFailed'; message: string }
  /** The file could not be used and no copy of it could be kept; it is left alone. */
  | { kind: 'setAsideFailed'; message: string }
  /** The last write failed; the change is kept in the page. */
  | { kind: 'writeFailed'; message: string }
  /** The list is larger than a file may be; nothing was written. */
  | { kind: 'tooLarge'; count: number };

export interface FileStatus<T = unknown> {
  /** The list as the file holds it since the last read or write; null until it is known. */
  saved: readonly T[] | null;
  problem: FileProblem | null;
}

export type FileStatusStore<T = unknown> = StoreApi<FileStatus<T>>;

export function createFileStatus<T>(): FileStatusStore<T> {
  return createStore<FileStatus<T>>()(() => ({ saved: null, problem: null }));
}

/** The ids of the records of `items` the file does not hold as they are; all of them while it is not known. */
export function unsavedIds<T extends { id: string }>(
  items: readonly T[],
  saved: readonly T[] | null,
  same: (a: T, b: T) => boolean,
): Set<string> {
  if (saved === null) return new Set(items.map((item) => item.id));
  const savedById = new Map(saved.map((item) => [item.id, item]));
  const unsaved = new Set<string>();
  for (const item of items) {
    const inFile = savedById.get(item.id);
    if (inFile === undefined || !same(inFile, item)) unsaved.add(item.id);
  }
  return unsaved;
}
