import type { Unsubscribe } from '../../bridge';
import { reportSwallowed } from '../../report';
import { readFileText } from './fileReading';
import { createFileStatus, type FileProblem, type FileStatusStore } from './fileStatus';
import { keepUnchanged } from './keepUnchanged';
import { mergeLists, removedByFile, sameJson, type Identified } from './listMerge';
import type { PersistedStore } from './persistedStore';
import type { WindowKind } from './windowKind';

// A data file beside a persisted store, so that the list can be edited by
// hand or by other tools. The file is the store of record: the page's local
// storage only gives the first paint something to show until the file is
// read. The main window owns the file: it fills an empty one, writes back
// what it read and, a short while after every change, the current list. The
// pill window only follows the file.
//
// The file is never overwritten with less than it held unless the user
// removed it: nothing is written until the file has been read; a file that
// cannot be read holds every write back; a file that cannot be used as it is
// gets a copy kept aside before a fresh one is started; and the page's own
// edits and the file's are merged against the list as it last stood in the
// file, so neither a stale copy in the page nor a hand edit loses the other.

/** The most records a data file may hold; a larger list is not written. */
export const MAX_FILE_RECORDS = 100_000;
/** The most a data file may weigh, in UTF-8 bytes; the core refuses more. */
export const MAX_FILE_BYTES = 32 * 1024 * 1024;

export interface FileMirrorOptions<S, K extends keyof S> {
  store: PersistedStore<S>;
  /** The store field the file holds. */
  field: K;
  /** The file's list member when the list is not the file itself: "entries", "snippets", "providers". */
  member: string;
  /** The file's name, for reports of failed reads and writes. */
  fileName: string;
  windowKind: WindowKind;
  /** Rejects when the file cannot be read (as opposed to being empty). */
  read(): Promise<string>;
  /** Rejects when the file could not be written. */
  write(contents: string): Promise<void>;
  /** Has the core keep a copy of the file as `contents` says it is; resolves with the copy's path. */
  setAside(contents: string): Promise<string>;
  serialise(list: S[K]): string;
  /** Turns a parsed file into the store's list, given the current one. */
  normalise(parsed: unknown, current: S[K]): S[K];
  /** How long the main window waits after the last change before writing. */
  writeDelayMs: number;
  /** Outside the desktop shell there is no file to follow. */
  insideShell(): boolean;
  /** Where focus is announced; the window, unless a test says otherwise. */
  focusTarget?: Pick<Window, 'addEventListener' | 'removeEventListener'>;
  /** Where the tab learns how the file stands. */
  status?: FileStatusStore<Identified>;
  /** True when two versions of a record would be written alike; by default their JSON. */
  sameInFile?: (a: Identified, b: Identified) => boolean;
  /** Called in the main window after each write that reached the file. */
  onWritten?(): void;
  /** Called in the main window with the records a hand edit removed from the file. */
  onRemovedByFile?(records: Identified[]): void;
}

export interface FileMirror {
  /** Reads the file and settles the difference with the store, as at load and on focus. */
  syncFromFile(): Promise<void>;
  /** Writes a change still waiting for its delay now; resolves once it is written. */
  flushPendingWrite(): Promise<void>;
  status: FileStatusStore<Identified>;
  stop: Unsubscribe;
}

const messageOf = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

export function mirrorToFile<S, K extends keyof S>(options: FileMirrorOptions<S, K>): FileMirror {
  const { store, field } = options;
  const writes = options.windowKind === 'main';
  const same = options.sameInFile ?? sameJson;
  const status = options.status ?? createFileStatus<Identified>();
  const list = () => store.getState()[field] as unknown as Identified[];
  const asField = (items: Identified[]) => items as unknown as S[K];

  /** The list as the file held it at the last read or write; null until the file is first read. */
  let saved: Identified[] | null = null;
  /** False until the file has been read, and again while it cannot be read or used. */
  let writable = false;
  let applyingFile = false;
  let pendingWrite: ReturnType<typeof setTimeout> | undefined;
  let writePending = false;
  let latestRead = 0;
  /** What the page held before it first read the file: its copy from local storage. */
  const loaded = list();

  const setSaved = (next: Identified[] | null) => {
    saved = next;
    status.setState({ saved: next });
  };
  const setProblem = (problem: FileProblem | null) => status.setState({ problem });
  const clearProblem = (...kinds: FileProblem['kind'][]) => {
    const current = status.getState().problem;
    if (current && kinds.includes(current.kind)) setProblem(null);
  };
  const cancelPendingWrite = () => {
    clearTimeout(pendingWrite);
    writePending = false;
  };

  async function writeList(items: Identified[]): Promise<void> {
    if (!writes || !writable) return;
    if (items.length > MAX_FILE_RECORDS) return setProblem({ kind: 'tooLarge', count: items.length });
    const contents = options.serialise(asField(items));
    if (contents.length > MAX_FILE_BYTES / 3 && new TextEncoder().encode(contents).length > MAX_FILE_BYTES) {
      return setProblem({ kind: 'tooLarge', count: items.length });
    }
    try {
      await options.write(contents);
    } catch (failure) {
      reportSwallowed(`writing ${options.fileName}`, failure);
      return setProblem({ kind: 'writeFailed', message: messageOf(failure) });
    }
    setSaved(items);
    clearProblem('writeFailed', 'tooLarge');
    options.onWritten?.();
  }

  const stopWatchingStore = store.subscribe((state, previous) => {
    if (applyingFile || !writes) return;
    if (state[field] === previous[field]) return;
    cancelPendingWrite();
    writePending = true;
    pendingWrite = setTimeout(() => {
      writePending = false;
      void writeList(list());
    }, options.writeDelayMs);
  });

  const applyToStore = (items: Identified[]) => {
    if (options.serialise(asField(items)) === options.serialise(asField(list()))) return;
    applyingFile = true;
    try {
      // Records the file did not change keep their objects, as on a reload.
      store.setState({ [field]: keepUnchanged(list(), items) } as unknown as Partial<S>);
    } finally {
      applyingFile = false;
    }
  };

  // A focus while the file is being read and settled (the page's first
  // read, most often: its window appears as the page finishes drawing) reads
  // it once more afterwards rather than beside it: two reads settling at
  // once would both keep a copy of an unreadable file aside, and the second
  // would find the file already replaced.
  let syncing = 0;
  let focusedMeanwhile = false;

  async function syncFromFile(): Promise<void> {
    syncing += 1;
    try {
      await readAndSettle();
    } finally {
      syncing -= 1;
      if (syncing === 0 && focusedMeanwhile) {
        focusedMeanwhile = false;
        void syncFromFile();
      }
    }
  }

  async function readAndSettle(): Promise<void> {
    if (!options.insideShell()) return;
    const thisRead = ++latestRead;
    const before = saved ?? loaded;
    let text: string;
    try {
      text = await options.read();
    } catch (failure) {
      if (thisRead !== latestRead) return;
      reportSwallowed(`reading ${options.fileName}`, failure);
      // A file that cannot be read is never written over: the page keeps its
      // changes until the file can be read again.
      cancelPendingWrite();
      writable = false;
      return setProblem({ kind: 'readFailed', message: messageOf(failure) });
    }
    // A newer read decides instead.
    if (thisRead !== latestRead) return;
    clearProblem('readFailed', 'setAsideFailed');
    writable = true;

    const reading = readFileText(text, options.member, (parsed) => options.normalise(parsed, asField(list())) as unknown as Identified[]);
    if (reading.kind === 'empty') {
      if (!writes) return;
      setSaved([]);
      return writeList(list());
    }
    if (reading.kind === 'unusable' || reading.kind === 'partly') {
      reportSwallowed(`reading ${options.fileName}`, reading.kind === 'unusable' ? reading.reason : `${reading.dropped} unusable records`);
    }
    const theirs = reading.kind === 'unusable' ? null : reading.items;
    if (!writes) {
      if (theirs) applyToStore(theirs);
      return;
    }

    const ours = list();
    const oursText = options.serialise(asField(ours));
    const merged = theirs ? mergeLists(before, ours, theirs, { same, fileMayRemove: reading.kind === 'read' }) : ours;
    if (reading.kind === 'read') {
      const removed = removedByFile(before, ours, reading.items, same);
      if (removed.length > 0) options.onRemovedByFile?.(removed);
    }
    applyToStore(merged);

    if (reading.kind !== 'read') {
      try {
        const path = await options.setAside(text);
        setProblem({ kind: 'setAside', path, kept: theirs?.length ?? 0 });
      } catch (failure) {
        reportSwallowed(`keeping a copy of ${options.fileName}`, failure);
        writable = false;
        return setProblem({ kind: 'setAsideFailed', message: messageOf(failure) });
      }
    }
    cancelPendingWrite();
    setSaved(theirs ?? []);
    if (reading.kind === 'read') {
      // Nothing to add to a file that says what the page already had.
      const fileForm = options.serialise(asField(reading.items));
      const nothingNew = options.serialise(asField(list())) === fileForm;
      if (nothingNew && (fileForm === text || fileForm === oursText)) return setSaved(list());
    }
    await writeList(list());
  }

  const focusTarget = options.focusTarget ?? (typeof window === 'undefined' ? undefined : window);
  const onFocus = () => {
    if (syncing > 0) focusedMeanwhile = true;
    else void syncFromFile();
  };
  focusTarget?.addEventListener('focus', onFocus);

  return {
    syncFromFile,
    async flushPendingWrite() {
      if (!writePending) return;
      cancelPendingWrite();
      await writeList(list());
    },
    status,
    stop() {
      stopWatchingStore();
      cancelPendingWrite();
      focusTarget?.removeEventListener('focus', onFocus);
    },
  };
}
