import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  DICTIONARY_EVENT,
  DICTIONARY_KEY,
  DICTIONARY_WRITE_DELAY_MS,
  createDictionaryStore,
  normaliseDictionaryFile,
  serialiseDictionaryFile,
  type DictionaryEntry,
} from '../dictionary';
import { memoryRelay } from './changeChannel';
import { MAX_FILE_RECORDS, mirrorToFile, type FileMirror } from './fileMirror';
import { unsavedIds } from './fileStatus';
import { sameJson } from './listMerge';
import { memoryOrigin } from './pageStorage';
import type { StoreEventName } from './changeChannel';
import { followOwnedFile } from './followFile';
import type { WindowKind } from './windowKind';

const entry = (id: string, from: string, to: string): DictionaryEntry => ({
  id,
  from,
  to,
  enabled: true,
  matchMode: 'phrase',
  caseSensitive: false,
  createdAt: 1_700_000_000_000,
});

const STORED = [entry('a', 'dot net', '.net')];
const EDITED = [entry('a', 'dot net', '.NET'), entry('b', 'kay eight ess', 'k8s')];

function windowWithFile(windowKind: WindowKind, fileText: string, insideShell = true) {
  const origin = memoryOrigin();
  const relay = memoryRelay();
  const storage = origin.window();
  const store = createDictionaryStore(storage);
  store.setState({ entries: STORED });
  const emitted: string[] = [];
  const channel = relay.window();
  const announced = { emit: (event: StoreEventName) => (emitted.push(event), channel.emit(event)), listen: channel.listen };
  const file = { text: fileText };
  const read = vi.fn(async () => file.text);
  const write = vi.fn(async (contents: string) => void (file.text = contents));
  const setAside = vi.fn(async (contents: string) => {
    if (contents !== file.text) throw new Error('dictionary.json changed since it was read');
    return '/data/dictionary.unreadable-20270104-023512.json';
  });
  const removedByFile = vi.fn();
  const focus = new EventTarget();
  const mirror: FileMirror = mirrorToFile({
    store,
    field: 'entries',
    member: 'entries',
    fileName: 'dictionary.json',
    windowKind,
    read,
    write,
    setAside,
    serialise: serialiseDictionaryFile,
    normalise: (parsed) => normaliseDictionaryFile(parsed),
    writeDelayMs: DICTIONARY_WRITE_DELAY_MS,
    insideShell: () => insideShell,
    focusTarget: focus,
    onRemovedByFile: removedByFile,
    onWritten: (): void => follow.announceWrite(),
  });
  const follow: { announceWrite(): void } = followOwnedFile(store, mirror, {
    file: 'dictionary',
    written: { announce: () => announced.emit(DICTIONARY_EVENT), listen: () => () => {} },
    key: DICTIONARY_KEY,
    event: DICTIONARY_EVENT,
    storage,
    channel: announced,
    windowKind,
    pageFields: false,
  });
  const problem = () => mirror.status.getState().problem;
  const entries = () => store.getState().entries;
  return { store, mirror, file, read, write, setAside, removedByFile, focus, emitted, relay, problem, entries };
}

const written = (window: { write: { mock: { calls: string[][] } } }) => window.write.mock.calls.map(([text]) => text);

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe.each(['main', 'pill'] as const)('reading the file in the %s window', (kind) => {
  const writesBack = kind === 'main';

  it(writesBack ? "fills an empty file with the store's list" : 'leaves an empty file empty', async () => {
    const window = windowWithFile(kind, ' \n\t');
    await window.mirror.syncFromFile();
    expect(window.entries()).toEqual(STORED);
    expect(written(window)).toEqual(writesBack ? [serialiseDictionaryFile(STORED)] : []);
  });

  it('leaves store and file alone when the file cannot be read, and says so', async () => {
    const window = windowWithFile(kind, 'unused');
    window.read.mockRejectedValueOnce(new Error('stream did not contain valid UTF-8'));
    await window.mirror.syncFromFile();
    vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS);
    expect(window.entries()).toEqual(STORED);
    expect(window.write).not.toHaveBeenCalled();
    expect(window.problem()).toEqual({ kind: 'readFailed', message: 'stream did not contain valid UTF-8' });
  });

  it('leaves store and file alone for the same list, written differently', async () => {
    const window = windowWithFile(kind, JSON.stringify(STORED));
    await window.mirror.syncFromFile();
    expect(window.entries()).toEqual(STORED);
    expect(window.write).not.toHaveBeenCalled();
    expect(window.emitted).toEqual([]);
  });

  it(`takes a different list from the file${writesBack ? ' and writes it back normalised' : ''}`, async () => {
    const reordered = EDITED.map(({ id, from, to, createdAt }) => ({ createdAt, to, from, id }));
    const window = windowWithFile(kind, '\uFEFF' + JSON.stringify({ entries: reordered }));
    await window.mirror.syncFromFile();
    vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS);

    expect(window.entries()).toEqual(EDITED);
    expect(window.setAside).not.toHaveBeenCalled();
    expect(written(window)).toEqual(writesBack ? [serialiseDictionaryFile(EDITED)] : []);
  });
});

// Each a hand edit with a small mistake. The file is kept aside as it was
// before anything is written over it, and the page keeps what it can.
describe.each([
  ['a misspelt list member', '{"version": 1, "entires": [{"from": "x"}]}', STORED, 0],
  ['the list as an object', '{"version": 1, "entries": {"from": "x"}}', STORED, 0],
  ['a nested list', '[[{"from": "x", "to": "y"}]]', STORED, 0],
  ['text that is not JSON', '{"entries": [', STORED, 0],
  ['one record without words', JSON.stringify({ entries: [EDITED[1], { to: 'no from' }] }), [EDITED[1], ...STORED], 1],
])('a file with %s', (_, text, kept, fromFile) => {
  it('is kept aside, and a fresh file holds the good records', async () => {
    const window = windowWithFile('main', text);
    await window.mirror.syncFromFile();
    expect(window.setAside.mock.calls).toEqual([[text]]);
    expect(window.entries()).toEqual(kept);
    expect(written(window)).toEqual([serialiseDictionaryFile(kept)]);
    expect(window.problem()).toEqual({
      kind: 'setAside',
      path: '/data/dictionary.unreadable-20270104-023512.json',
      kept: fromFile,
    });
    expect(window.removedByFile).not.toHaveBeenCalled();
  });

  it('is left alone when no copy can be kept, and so is every later change', async () => {
    const window = windowWithFile('main', text);
    window.setAside.mockRejectedValueOnce(new Error('Permission denied'));
    await window.mirror.syncFromFile();
    window.store.getState().remove('a');
    vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS);
    expect(window.write).not.toHaveBeenCalled();
    expect(window.file.text).toBe(text);
    expect(window.problem()).toEqual({ kind: 'setAsideFailed', message: 'Permission denied' });
  });

  it('is only followed by the pill, which keeps it as it is', async () => {
    const window = windowWithFile('pill', text);
    await window.mirror.syncFromFile();
    expect(window.setAside).not.toHaveBeenCalled();
    expect(window.write).not.toHaveBeenCalled();
  });
});

const added = { from: 'one', to: '1', enabled: true, matchMode: 'phrase', caseSensitive: false } as const;

describe('writing the file after changes', () => {
  it('writes the latest list once, a delay after the last change, from the main window only', async () => {
    for (const kind of ['main', 'pill'] as const) {
      const window = windowWithFile(kind, serialiseDictionaryFile(STORED));
      await window.mirror.syncFromFile();
      window.store.getState().add(added);
      vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS - 1);
      window.store.getState().remove('a');
      vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS - 1);
      expect(window.write).not.toHaveBeenCalled();

      vi.advanceTimersByTime(1);
      await vi.runAllTimersAsync();
      expect(written(window)).toEqual(kind === 'main' ? [serialiseDictionaryFile(window.entries())] : []);
    }
  });

  it('writes a waiting change at once when asked to flush', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(STORED));
    await window.mirror.syncFromFile();
    await window.mirror.flushPendingWrite();
    expect(window.write).not.toHaveBeenCalled();

    window.store.getState().remove('a');
    await window.mirror.flushPendingWrite();
    expect(written(window)).toEqual([serialiseDictionaryFile([])]);
  });

  it('writes nothing before the file was read, then both the change and the file', async () => {
    const fileOnly = entry('f', 'only in the file', 'kept');
    const window = windowWithFile('main', serialiseDictionaryFile([...STORED, fileOnly]));
    window.store.getState().add(added);
    await vi.runAllTimersAsync();
    expect(window.write).not.toHaveBeenCalled();

    await window.mirror.syncFromFile();
    expect(window.entries().map((e) => e.from)).toEqual(['dot net', 'only in the file', 'one']);
    expect(written(window)).toEqual([serialiseDictionaryFile(window.entries())]);
  });

  it('keeps a change the file refused, marked unsaved, and saves it once the file takes it', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(STORED));
    await window.mirror.syncFromFile();
    window.write.mockRejectedValueOnce(new Error('Read-only file system'));
    window.store.getState().update('a', { to: '.NET' });
    await vi.runAllTimersAsync();

    expect(window.problem()).toEqual({ kind: 'writeFailed', message: 'Read-only file system' });
    expect(window.entries()[0].to).toBe('.NET');
    expect(unsavedIds(window.entries(), window.mirror.status.getState().saved as DictionaryEntry[], sameJson)).toEqual(
      new Set(['a']),
    );

    // Focus comes back: the file still holds the old entry; the edit is kept and written.
    window.focus.dispatchEvent(new Event('focus'));
    await vi.runAllTimersAsync();
    expect(window.entries()[0].to).toBe('.NET');
    expect(JSON.parse(window.file.text).entries[0].to).toBe('.NET');
    expect(window.problem()).toBeNull();
  });

  it('holds a change while the file cannot be read, and merges it with the file once it can', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(STORED));
    await window.mirror.syncFromFile();
    window.read.mockRejectedValueOnce(new Error('dictionary.json is not a regular file'));
    await window.mirror.syncFromFile();
    window.store.getState().add(added);
    await vi.runAllTimersAsync();
    expect(window.write).not.toHaveBeenCalled();

    window.file.text = serialiseDictionaryFile([...STORED, EDITED[1]]);
    await window.mirror.syncFromFile();
    expect(window.entries().map((e) => e.from)).toEqual(['dot net', 'kay eight ess', 'one']);
    expect(written(window)).toEqual([serialiseDictionaryFile(window.entries())]);
  });
});

describe('big lists', () => {
  const many = (count: number) => Array.from({ length: count }, (_, i) => entry(`id-${i}`, `word ${i}`, `w${i}`));

  it('reads a file of the supported size whole over a stale copy, and writes it whole after an edit', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(many(MAX_FILE_RECORDS - 1)));
    await window.mirror.syncFromFile();
    expect(window.entries()).toHaveLength(MAX_FILE_RECORDS - 1);
    expect(window.write).not.toHaveBeenCalled();

    window.store.getState().add(added);
    await vi.runAllTimersAsync();
    expect(JSON.parse(window.file.text).entries).toHaveLength(MAX_FILE_RECORDS);
  });

  it('refuses to write more than the supported size, and says so', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(many(MAX_FILE_RECORDS)));
    await window.mirror.syncFromFile();
    window.store.getState().add(added);
    await vi.runAllTimersAsync();
    expect(window.write).not.toHaveBeenCalled();
    expect(window.problem()).toEqual({ kind: 'tooLarge', count: MAX_FILE_RECORDS + 1 });
  });
});

describe('when the file is read', () => {
  it('reads again each time the window gains focus, after a read under way', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(STORED));
    window.focus.dispatchEvent(new Event('focus'));
    window.focus.dispatchEvent(new Event('focus'));
    window.focus.dispatchEvent(new Event('focus'));
    expect(window.read).toHaveBeenCalledTimes(1);
    await vi.runAllTimersAsync();
    expect(window.read).toHaveBeenCalledTimes(2);
    window.focus.dispatchEvent(new Event('focus'));
    expect(window.read).toHaveBeenCalledTimes(3);
  });

  it('keeps an unreadable file aside once when the window gains focus while the first read keeps it', async () => {
    const text = JSON.stringify({ version: 1, entires: STORED });
    const window = windowWithFile('main', text);
    let keep = () => {};
    const kept = new Promise<void>((resolve) => (keep = resolve));
    window.setAside.mockImplementationOnce(async () => {
      await kept;
      return '/data/dictionary.unreadable-20270104-023512.json';
    });
    const loading = window.mirror.syncFromFile();
    await vi.waitFor(() => expect(window.setAside).toHaveBeenCalledTimes(1));
    window.focus.dispatchEvent(new Event('focus'));
    keep();
    await loading;
    await vi.runAllTimersAsync();
    expect(window.setAside).toHaveBeenCalledTimes(1);
    expect(window.problem()).toMatchObject({ kind: 'setAside' });
    expect(window.read).toHaveBeenCalledTimes(2);
  });

  it('does not read outside the desktop shell', async () => {
    const window = windowWithFile('main', '', false);
    await window.mirror.syncFromFile();
    expect(window.read).not.toHaveBeenCalled();
  });

  it('keeps a change made while the file was read, with the file’s own records', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile([STORED[0], EDITED[1]]));
    const reading = window.mirror.syncFromFile();
    window.store.getState().remove('a');
    await reading;
    expect(window.entries()).toEqual([EDITED[1]]);
  });

  it('tells of the records a hand edit removed, and of none the page removed', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile([EDITED[1]]));
    window.store.setState({ entries: [...STORED, entry('c', 'removed here', '')] });
    const reading = window.mirror.syncFromFile();
    window.store.getState().remove('c');
    await reading;
    expect(window.removedByFile.mock.calls).toEqual([[STORED]]);
  });
});

describe('the two windows', () => {
  it('the pill reads the file after each write of the main window, never local storage', async () => {
    const main = windowWithFile('main', serialiseDictionaryFile(STORED));
    const pill = windowWithFile('pill', '');
    pill.read.mockImplementation(async () => main.file.text);
    // The pill's own copy in local storage says something else.
    pill.store.setState({ entries: [] });
    main.relay.window().listen(DICTIONARY_EVENT, () => void pill.mirror.syncFromFile());
    await main.mirror.syncFromFile();

    main.store.getState().update('a', { to: '.NET' });
    await vi.runAllTimersAsync();
    await main.relay.settled();
    await vi.runAllTimersAsync();
    expect(main.emitted).toEqual([DICTIONARY_EVENT]);
    expect(pill.entries()).toEqual(main.entries());
  });
});
