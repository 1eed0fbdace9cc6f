// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost } from '../bridge/testing/fakeHost';
import type { WindowKind } from './persist/windowKind';

// Each test loads the page's stores afresh, as a new page would.
async function startPage(kind: WindowKind, files: Record<string, string> = {}) {
  vi.resetModules();
  const reply = (command: string) =>
    command.startsWith('read_') ? (files[command] ?? '') : command.startsWith('set_aside_') ? `/kept/${command}.json` : null;
  fake = installFakeHost({ label: kind, reply });
  const { startPageStores } = await import('./startPageStores');
  const { settingsStore } = await import('./settings');
  const { dictionaryStore } = await import('./dictionary');
  startPageStores(kind);
  await vi.waitFor(() => expect(commands('read_')).toHaveLength(3));
  await new Promise((resolve) => setTimeout(resolve));
  return { settingsStore, dictionaryStore };
}

function storeSettings(state: object) {
  localStorage.setItem('borvanta-voice-settings', JSON.stringify({ state, version: 0 }));
}

let fake: FakeHost | undefined;
const commands = (prefix: string) => fake!.invocations.filter((call) => call.command.startsWith(prefix));
const root = document.documentElement;

beforeEach(() => {
  localStorage.clear();
  for (const name of ['data-theme', 'dir', 'lang', 'style']) root.removeAttribute(name);
});
afterEach(() => fake?.uninstall());

describe('the main window at start', () => {
  it('fills the empty data files and puts the settings on the page', async () => {
    storeSettings({ themeName: 'nord', appFontSize: 13 });
    await startPage('main');

    expect(commands('write_').map((call) => call.command).sort()).toEqual([
      'write_dictionary',
      'write_providers',
      'write_snippets',
    ]);
    expect(root.dataset.theme).toBe('nord');
    expect(root.style.getPropertyValue('--app-font-size')).toBe('13px');
    expect([root.dir, root.lang]).toEqual(['ltr', 'en']);
  });

  it('follows a settings change at once, stores it and tells the other window', async () => {
    const { settingsStore } = await startPage('main');
    const emit = vi.spyOn(fake!.host, 'emit');
    settingsStore.getState().setAppLanguage('ar');
    expect([root.dir, root.lang]).toEqual(['rtl', 'ar']);
    expect(JSON.parse(localStorage.getItem('borvanta-voice-settings')!).state.appLanguage).toBe('ar');
    await new Promise((resolve) => setTimeout(resolve));
    // Once: the reload its own event causes announces nothing.
    expect(emit.mock.calls).toEqual([['bv:settings-changed', null]]);
  });

  it('takes a hand-edited dictionary file', async () => {
    const file = JSON.stringify({ entries: [{ id: 'x', from: 'dot net', to: '.net' }] });
    const { dictionaryStore } = await startPage('main', { read_dictionary: file });
    expect(dictionaryStore.getState().entries.map((entry) => entry.from)).toEqual(['dot net']);
    expect(JSON.parse(localStorage.getItem('borvanta-voice-dictionary')!).state.entries).toHaveLength(1);
  });
});

describe('the providers file', () => {
  const record = (id: string) => ({ id, providerId: 'groq', label: 'Groq', baseUrl: '', model: 'm', models: ['m'] });
  const cached = (ids: string[]) =>
    localStorage.setItem(
      'borvanta-voice-providers',
      JSON.stringify({ state: { providers: ids.map((id) => ({ ...record(id), enabled: true, hasApiKey: true, createdAt: 1, status: 'ok' })) }, version: 0 }),
    );

  it('takes the key of a record removed from it by hand out of the keyring', async () => {
    cached(['kept', 'removed']);
    await startPage('main', { read_providers: JSON.stringify({ version: 1, providers: [record('kept')] }) });
    await vi.waitFor(() => expect(commands('delete_secret')).toHaveLength(1));
    expect(commands('delete_secret')[0].args).toEqual({ key: 'provider:removed' });
  });

  it('keeps every key when the file is of the wrong shape, and keeps it aside', async () => {
    cached(['one', 'two']);
    const wrong = JSON.stringify({ version: 1, providers: { one: record('one') } });
    await startPage('main', { read_providers: wrong });
    await vi.waitFor(() => expect(commands('set_aside_providers')).toHaveLength(1));
    expect(commands('set_aside_providers')[0].args).toEqual({ contents: wrong });
    expect(commands('delete_secret')).toEqual([]);
  });
});

describe('a file kept aside', () => {
  it('is told of in its tab until dismissed, across restarts', async () => {
    await startPage('main', { read_dictionary: '{"entires": []}' });
    const expected = { kind: 'setAside', path: '/kept/set_aside_dictionary.json', kept: 0 };
    let { dataFileStatus } = await import('./dataFiles');
    await vi.waitFor(() => expect(dataFileStatus.dictionary.getState().problem).toEqual(expected));

    await startPage('main');
    const restarted = await import('./dataFiles');
    ({ dataFileStatus } = restarted);
    expect(dataFileStatus.dictionary.getState().problem).toEqual(expected);
    restarted.dismissSetAsideNotice('dictionary');
    expect(dataFileStatus.dictionary.getState().problem).toBeNull();

    await startPage('main');
    ({ dataFileStatus } = await import('./dataFiles'));
    expect(dataFileStatus.dictionary.getState().problem).toBeNull();
  });
});

describe('the pill window at start', () => {
  it('writes no file and sets only the theme and the direction', async () => {
    storeSettings({ appLanguage: 'ar', appFontSize: 13 });
    await startPage('pill');
    expect(commands('write_')).toEqual([]);
    expect([root.dataset.theme, root.dir, root.lang, root.style.getPropertyValue('--app-font-size')]).toEqual([
      'borvanta',
      'rtl',
      '',
      '',
    ]);
  });
});

describe('a write the storage refuses', () => {
  // The origin's storage holds about five million characters; something else has taken nearly all of it.
  const fillStorage = () => localStorage.setItem('filler', 'x'.repeat(4_999_900));

  it('is announced to every window, so the main window can tell the user', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    await startPage('pill');
    const { statsStore } = await import('./stats');
    const emit = vi.spyOn(fake!.host, 'emit');
    fillStorage();

    statsStore.getState().record({ id: '1', text: 'hello', providerId: 'local', model: 'small.en', durationMs: 1000, timestamp: Date.now() });

    expect(statsStore.getState().lifetime.sessions).toBe(1);
    expect(emit.mock.calls).toContainEqual(['bv:storage-refused', { key: 'borvanta-voice-stats' }]);
  });

  it('shows in the main window when any window announces it', async () => {
    await startPage('main');
    const { mainStorageNotices } = await import('./notices');
    expect(mainStorageNotices().getState().refused).toBe(false);
    fake!.fire('bv:storage-refused', { key: 'borvanta-voice-stats' });
    expect(mainStorageNotices().getState().refused).toBe(true);
  });
});
