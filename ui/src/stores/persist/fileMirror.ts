import type { Unsubscribe } from '../../bridge';
import { reportSwallowed } from '../../report';
import { keepUnchanged } from './keepUnchanged';
import type { PersistedStore } from './persistedStore';
import type { WindowKind } from './windowKind';

// A data file beside a persisted store, so that the list can be edited by
// hand or by other tools. The main window owns the file: it fills an empty
// one, writes back what it normalised and, a short while after every change,
// the current list. The pill window only follows the file. Every read or
// write failure is reported and otherwise ignored: a failed read leaves store
// and file as they are, never counting as an empty file to be filled.

export interface FileMirrorOptions<S, K extends keyof S> {
  store: PersistedStore<S>;
  /** The store field the file holds. */
  field: K;
  /** The file's name, for reports of failed reads and writes. */
  fileName: string;
  windowKind: WindowKind;
  /** Rejects when the file cannot be read (as opposed to being empty). */
  read(): Promise<string>;
  write(contents: string): Promise<void>;
  serialise(list: S[K]): string;
  /** Turns a parsed file into the store's list, given the current one. */
  normalise(parsed: unknown, current: S[K]): S[K];
  /** How long the main window waits after the last change before writing. */
  writeDelayMs: number;
  /** Outside the desktop shell there is no file to follow. */
  insideShell(): boolean;
  /** Where focus is announced; the window, unless a test says otherwise. */
  focusTarget?: Pick<Window, 'addEventListener' | 'removeEventListener'>;
}

export interface FileMirror {
  /** Reads the file and settles the difference with the store, as at load and on focus. */
  syncFromFile(): Promise<void>;
  /** Writes a change still waiting for its delay now; resolves once it is written. */
  flushPendingWrite(): Promise<void>;
  stop: Unsubscribe;
}

export function mirrorToFile<S, K extends keyof S>(options: FileMirrorOptions<S, K>): FileMirror {
  const { store, field } = options;
  const writes = options.windowKind === 'main';
  const list = () => store.getState()[field];

  let applyingFile = false;
  let pendingWrite: ReturnType<typeof setTimeout> | undefined;
  let writePending = false;
  let latestRead = 0;
  let changes = 0;

  const cancelPendingWrite = () => {
    clearTimeout(pendingWrite);
    writePending = false;
  };
  const write = (contents: string) =>
    options.write(contents).catch((failure) => reportSwallowed(`writing ${options.fileName}`, failure));

  const stopWatchingStore = store.subscribe(() => {
    if (applyingFile) return;
    changes++;
    if (!writes) return;
    cancelPendingWrite();
    writePending = true;
    pendingWrite = setTimeout(() => {
      writePending = false;
      void write(options.serialise(list()));
    }, options.writeDelayMs);
  });

  async function syncFromFile(): Promise<void> {
    if (!options.insideShell()) return;
    const thisRead = ++latestRead;
    const changesBefore = changes;
    const text = await options.read().catch((failure) => {
      reportSwallowed(`reading ${options.fileName}`, failure);
      return null;
    });
    // A newer read decides instead; a change made meanwhile is newer than
    // this file, and its own write will bring the file up to date.
    if (thisRead !== latestRead || changes !== changesBefore) return;
    if (text === null) return;

    if (text.trim() === '') {
      if (writes) await write(options.serialise(list()));
      return;
    }
    let parsed: unknown;
    try {
      parsed = JSON.parse(text);
    } catch (failure) {
      // A file being edited by hand; it is read again at the next focus.
      reportSwallowed(`parsing ${options.fileName}`, failure);
      return;
    }
    const normalised = options.normalise(parsed, list());
    const contents = options.serialise(normalised);
    if (contents === options.serialise(list())) return;

    applyingFile = true;
    try {
      // Records the file did not change keep their objects, as on a reload.
      store.setState({ [field]: keepUnchanged(list(), normalised) } as unknown as Partial<S>);
    } finally {
      applyingFile = false;
    }
    if (writes) {
      cancelPendingWrite();
      await write(contents);
    }
  }

  const focusTarget = options.focusTarget ?? (typeof window === 'undefined' ? undefined : window);
  const onFocus = () => void syncFromFile();
  focusTarget?.addEventListener('focus', onFocus);

  return {
    syncFromFile,
    async flushPendingWrite() {
      if (!writePending) return;
      cancelPendingWrite();
      await write(options.serialise(list()));
    },
    stop() {
      stopWatchingStore();
      cancelPendingWrite();
      focusTarget?.removeEventListener('focus', onFocus);
    },
  };
}
