// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readDataFileStrict, setAsideDataFile, writeDataFileStrict } from '../../../bridge';
import { installFakeHost, type FakeHost } from '../../../bridge/testing/fakeHost';
import { dataFileStatus } from '../../../stores/dataFiles';
import { DICTIONARY_LIST, dictionaryStore, type DictionaryEntry } from '../../../stores/dictionary';
import { mirrorListFile } from '../../../stores/lists/listFileMirror';
import type { FileMirror } from '../../../stores/persist/fileMirror';
import { pressKey, stubResizeObserver, typeInto } from '../../../testing/fields';
import { mount, press, type Mounted } from '../../../testing/mount';
import { DictionaryTab } from './DictionaryTab';

let fake: FakeHost;
let answer: (command: string) => unknown;
let mirror: FileMirror;
let tab: Mounted;

const rows = () => [...tab.container.querySelectorAll<HTMLElement>('[data-testid="dictionary-row"]')];
const rowText = (row: HTMLElement) =>
  [...row.querySelectorAll('[data-testid^="row-"]:not(button)')].map((part) => part.textContent).join(' ');
const shown = () => rows().map(rowText);
const find = (testId: string) => tab.container.querySelector<HTMLElement>(`[data-testid="${testId}"]`);
const click = (testId: string, within: ParentNode = tab.container) =>
  press(within.querySelector(`[data-testid="${testId}"]`)!, 'click');

/** The entries of the last dictionary.json written, without ids and times. */
function writtenFile() {
  const writes = fake.invocations.filter((call) => call.command === 'write_dictionary');
  if (writes.length === 0) return null;
  const file = JSON.parse(String(writes.at(-1)!.args!.contents));
  return { version: file.version, entries: file.entries.map(({ from, to, enabled }: DictionaryEntry) => [from, to, enabled]) };
}

function fillForm(from: string, to: string) {
  typeInto(tab.get('form-from'), from);
  typeInto(tab.get('form-to'), to);
}

function seed(entries: Partial<DictionaryEntry>[]) {
  act(() =>
    dictionaryStore.setState({
      entries: entries.map((entry, i) => ({
        id: `e${i}`,
        from: '',
        to: '',
        enabled: true,
        matchMode: 'phrase',
        caseSensitive: false,
        createdAt: i,
        ...entry,
      })),
    }),
  );
}

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  stubResizeObserver();
  answer = (command) => (command.startsWith('read_') ? '' : null);
  fake = installFakeHost({ reply: (command) => answer(command) });
  mirror = mirrorListFile(dictionaryStore, DICTIONARY_LIST, {
    windowKind: 'main',
    insideShell: () => true,
    read: () => readDataFileStrict('dictionary'),
    write: (contents) => writeDataFileStrict('dictionary', contents),
    setAside: (contents) => setAsideDataFile('dictionary', contents),
    status: dataFileStatus.dictionary,
  });
  await mirror.syncFromFile();
  fake.invocations.length = 0;
  tab = mount(<DictionaryTab />);
});

afterEach(() => {
  tab.unmount();
  mirror.stop();
  dataFileStatus.dictionary.setState({ saved: null, problem: null });
  act(() => dictionaryStore.setState({ entries: [] }));
  fake.uninstall();
  vi.useRealTimers();
  localStorage.clear();
});

describe('Dictionary tab', () => {
  it('draws a long list in part, and more on request', () => {
    // A list just past the limit is drawn whole; a longer one in part.
    seed(Array.from({ length: 220 }, (_, i) => ({ from: `word ${i}` })));
    expect(rows()).toHaveLength(220);
    seed(Array.from({ length: 450 }, (_, i) => ({ from: `word ${i}` })));
    expect(rows()).toHaveLength(200);
    expect(find('show-more-rows')?.textContent).toBe('Show 250 more of 250');
    click('show-more-rows');
    expect(rows()).toHaveLength(450);
    expect(find('show-more-rows')).toBeNull();
    // Drawing some nine hundred rows in jsdom takes over a second alone and
    // several times that on a machine busy with the rest of the test run.
  }, 30_000);

  it('says where a file it could not read was kept, and marks an edit the file refused until it is saved', async () => {
    const path = '/data/borvanta-voice/dictionary.unreadable-20270104-023512.json';
    answer = (command) =>
      command === 'read_dictionary' ? '{"version": 1, "entires": []}' : command === 'set_aside_dictionary' ? path : null;
    await act(() => mirror.syncFromFile());
    expect(find('file-notice')?.textContent).toBe(
      `\u2066dictionary.json\u2069 could not be read as it was, so it was kept as \u2066${path}\u2069 and a fresh file was started with the 0 records that could be read.Dismiss`,
    );
    press(find('file-notice')!.querySelector('button')!, 'click');
    expect(find('file-notice')).toBeNull();

    answer = (command) => (command === 'write_dictionary' ? Promise.reject(new Error('Read-only file system')) : '');
    click('add-first');
    fillForm('kube', 'k8s');
    pressKey(tab.get('form-to'), 'Enter');
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(shown()).toEqual(['kube k8s Unsaved']);
    expect(find('file-notice')?.dataset.kind).toBe('writeFailed');
    expect(find('file-notice')?.textContent).toContain('Changes could not be saved to \u2066dictionary.json\u2069: Read-only file system.');

    answer = (command) => (command.startsWith('read_') ? '' : null);
    await act(() => mirror.syncFromFile());
    expect(shown()).toEqual(['kube k8s']);
    expect(find('file-notice')).toBeNull();
    expect(writtenFile()).toEqual({ version: 1, entries: [['kube', 'k8s', true]] });
  });

  it('adds, edits and disables an entry, and dictionary.json follows a moment after each change', async () => {
    expect(find('dictionary-empty')?.textContent).toContain('No entries yet');
    click('add-first');
    expect(document.activeElement).toBe(tab.get('form-from'));
    fillForm('  dot net ', '.net ');
    pressKey(tab.get('form-to'), 'Enter');

    expect(shown()).toEqual(['dot net .net ']);
    await act(() => vi.advanceTimersByTimeAsync(249));
    expect(writtenFile()).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(writtenFile()).toEqual({ version: 1, entries: [['dot net', '.net ', true]] });

    click('row-edit');
    expect((tab.get('form-from') as HTMLInputElement).value).toBe('dot net');
    click('form-mode-anywhere');
    click('form-case');
    typeInto(tab.get('form-to'), '');
    expect(tab.get('form-save').textContent).toBe('Update');
    click('form-save');
    expect(shown()).toEqual(['dot net · Anywhere Aa']);
    expect(dictionaryStore.getState().entries[0]).toMatchObject({ matchMode: 'anywhere', caseSensitive: true, to: '' });

    click('row-enabled');
    expect([rows()[0].dataset.enabled, tab.get('row-enabled').title]).toEqual(['false', 'Disabled']);
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(writtenFile()).toEqual({ version: 1, entries: [['dot net', '', false]] });
  });

  it('removes at once and can put the entry back in its place, with its id, for 5 s', async () => {
    seed([{ from: 'one' }, { from: 'two' }, { from: 'three' }]);
    const before = dictionaryStore.getState().entries;

    click('row-remove', rows()[1]);
    expect(shown().map((text) => text.split(' ')[0])).toEqual(['one', 'three']);
    expect(tab.get('undo-bar').textContent).toContain('Entry removed');
    click('undo-remove');
    expect(dictionaryStore.getState().entries).toEqual(before);
    expect(find('undo-bar')).toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(writtenFile()!.entries.map(([from]: string[]) => from)).toEqual(['one', 'two', 'three']);

    click('row-remove', rows()[0]);
    await act(() => vi.advanceTimersByTimeAsync(4999));
    expect(find('undo-bar')).not.toBeNull();
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(find('undo-bar')).toBeNull();
    expect(writtenFile()!.entries.map(([from]: string[]) => from)).toEqual(['two', 'three']);
  });

  it('needs something heard, cancels with Escape, and keeps one form open at a time', () => {
    seed([{ from: 'one' }]);
    click('add-another');
    click('form-save');
    expect(find('dictionary-form')?.textContent).toContain('Enter what you say first');
    expect(dictionaryStore.getState().entries).toHaveLength(1);

    click('row-edit');
    expect(tab.container.querySelectorAll('[data-testid="dictionary-form"]')).toHaveLength(1);
    expect(find('add-another')).toBeNull();
    pressKey(tab.get('form-from'), 'Escape');
    expect([find('dictionary-form'), shown()]).toEqual([null, ['one ·']]);
  });

  it.each([
    ['an unclosed group in a regex', 'regex', 'a(', true],
    ['a lookbehind in a regex', 'regex', '(?<=x)y', false],
    ['a regex that compiles', 'regex', 'colou?r', false],
    ['the same text as a whole word', 'phrase', 'a(', false],
  ])('points out %s: %s', (_, mode, pattern, invalid) => {
    click('add-first');
    click(`form-mode-${mode}`);
    typeInto(tab.get('form-from'), pattern);
    expect(find('form-invalid-pattern')?.textContent ?? null).toBe(invalid ? 'not a valid pattern' : null);
    // Saving stays allowed; dictation skips such an entry.
    click('form-save');
    expect(dictionaryStore.getState().entries.map((entry) => entry.from)).toEqual([pattern]);
  });

  it.each([
    ['empty matches of a regex', { from: 'a*', to: 'X', matchMode: 'regex' as const }, 'bab', 'XbXXb'],
    ['a phrase starting with a dot inside a word', { from: '.net', to: ' dotnet' }, 'asp.net', 'asp dotnet'],
    ['a disabled entry', { from: 'asp', to: 'ASP', enabled: false }, 'asp.net', null],
  ])('previews %s in the test box', (_, entry, sample, result) => {
    seed([entry]);
    typeInto(tab.get('test-sample'), sample);
    expect(find('test-result')?.textContent ?? null).toBe(result ?? sample);
  });
});
