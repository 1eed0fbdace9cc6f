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
import { mirrorToFile } from './fileMirror';
import { memoryOrigin } from './pageStorage';
import { syncAcrossWindows } from './persistedStore';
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
  syncAcrossWindows(store, {
    key: DICTIONARY_KEY,
    event: DICTIONARY_EVENT,
    storage,
    channel: { emit: (event) => (emitted.push(event), channel.emit(event)), listen: channel.listen },
  });
  const file = { text: fileText };
  const read = vi.fn(async () => file.text);
  const write = vi.fn(async (contents: string) => void (file.text = contents));
  const focus = new EventTarget();
  const mirror = mirrorToFile({
    store,
    field: 'entries',
    fileName: 'dictionary.json',
    windowKind,
    read,
    write,
    serialise: serialiseDictionaryFile,
    normalise: (parsed) => normaliseDictionaryFile(parsed),
    writeDelayMs: DICTIONARY_WRITE_DELAY_MS,
    insideShell: () => insideShell,
    focusTarget: focus,
  });
  return { store, mirror, file, read, write, focus, emitted, relay };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe.each(['main', 'pill'] as const)('reading the file in the %s window', (kind) => {
  const writesBack = kind === 'main';

  it(writesBack ? "fills an empty file with the store's list" : 'leaves an empty file empty', async () => {
    const window = windowWithFile(kind, ' \n\t');
    await window.mirror.syncFromFile();
    expect(window.store.getState().entries).toEqual(STORED);
    expect(window.write.mock.calls).toEqual(writesBack ? [[serialiseDictionaryFile(STORED)]] : []);
  });

  it('leaves store and file alone when the file cannot be read', async () => {
    const window = windowWithFile(kind, 'unused');
    window.read.mockRejectedValueOnce(new Error('stream did not contain valid UTF-8'));
    await window.mirror.syncFromFile();
    vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS);
    expect(window.store.getState().entries).toEqual(STORED);
    expect(window.write).not.toHaveBeenCalled();
  });

  it.each([
    ['text that is not JSON', '{"entries": ['],
    ['the same list, written differently', JSON.stringify(STORED)],
  ])('leaves store and file alone for %s', async (_, text) => {
    const window = windowWithFile(kind, text);
    await window.mirror.syncFromFile();
    expect(window.store.getState().entries).toEqual(STORED);
    expect(window.write).not.toHaveBeenCalled();
    expect(window.emitted).toEqual([]);
  });

  it(`takes a different list from the file${writesBack ? ' and writes it back normalised' : ''}`, async () => {
    const reordered = EDITED.map(({ id, from, to, createdAt }) => ({ createdAt, to, from, id }));
    const handEdited = JSON.stringify({ entries: reordered });
    const window = windowWithFile(kind, handEdited);
    await window.mirror.syncFromFile();
    await window.relay.settled();
    vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS);

    expect(window.store.getState().entries).toEqual(EDITED);
    expect(window.emitted).toEqual([DICTIONARY_EVENT]);
    // The main window's own event reloads it, which is a change like any
    // other: the same text is written once more after the delay.
    const written = window.write.mock.calls.map(([text]) => text);
    expect(new Set(written)).toEqual(new Set(writesBack ? [serialiseDictionaryFile(EDITED)] : []));
  });
});

describe('writing the file after changes', () => {
  it('writes the latest list once, a delay after the last change, from the main window only', async () => {
    for (const kind of ['main', 'pill'] as const) {
      const window = windowWithFile(kind, '');
      window.store.getState().addEntry({ from: 'one', to: '1', enabled: true, matchMode: 'phrase', caseSensitive: false });
      vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS - 1);
      window.store.getState().removeEntry('a');
      vi.advanceTimersByTime(DICTIONARY_WRITE_DELAY_MS - 1);
      expect(window.write).not.toHaveBeenCalled();

      vi.advanceTimersByTime(1);
      const expected = serialiseDictionaryFile(window.store.getState().entries);
      expect(window.write.mock.calls).toEqual(kind === 'main' ? [[expected]] : []);
    }
  });

  it('writes a waiting change at once when asked to flush', async () => {
    const window = windowWithFile('main', '');
    await window.mirror.flushPendingWrite();
    expect(window.write).not.toHaveBeenCalled();

    window.store.getState().removeEntry('a');
    await window.mirror.flushPendingWrite();
    expect(window.write.mock.calls).toEqual([[serialiseDictionaryFile([])]]);
  });
});

describe('when the file is read', () => {
  it('reads again each time the window gains focus', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(STORED));
    window.focus.dispatchEvent(new Event('focus'));
    window.focus.dispatchEvent(new Event('focus'));
    expect(window.read).toHaveBeenCalledTimes(2);
  });

  it('does not read outside the desktop shell', async () => {
    const window = windowWithFile('main', '', false);
    await window.mirror.syncFromFile();
    expect(window.read).not.toHaveBeenCalled();
  });

  it('drops a file read that a change in this window overtook', async () => {
    const window = windowWithFile('main', serialiseDictionaryFile(EDITED));
    const reading = window.mirror.syncFromFile();
    window.store.getState().removeEntry('a');
    await reading;
    expect(window.store.getState().entries).toEqual([]);
  });
});
