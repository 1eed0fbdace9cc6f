import { mirrorToFile, type FileMirror, type FileMirrorOptions } from '../persist/fileMirror';
import type { PersistedStore } from '../persist/persistedStore';
import type { ListConfig, ListItem } from './listConfig';
import { listFile } from './listFile';
import type { ListState } from './listStore';

/** What a list's mirror needs beyond the list itself: the window, the file's I/O and the tab's status. */
export type ListMirrorContext = Pick<
  FileMirrorOptions<unknown, never>,
  'windowKind' | 'insideShell' | 'read' | 'write' | 'setAside' | 'status' | 'onWritten' | 'focusTarget'
>;

/** Mirrors a list store to its data file, as every list is mirrored. */
export function mirrorListFile<T extends ListItem, F extends string>(
  store: PersistedStore<ListState<T, F>>,
  list: ListConfig<T, F>,
  context: ListMirrorContext,
): FileMirror {
  const { serialise, normalise } = listFile(list);
  // The mirror sees the store as the one field it follows.
  const listStore: PersistedStore<Record<F, T[]>> = store;
  return mirrorToFile({
    ...context,
    store: listStore,
    field: list.field,
    member: list.field,
    fileName: `${list.file.name}.json`,
    serialise,
    normalise: (parsed) => normalise(parsed),
    writeDelayMs: list.file.writeDelayMs,
  });
}
