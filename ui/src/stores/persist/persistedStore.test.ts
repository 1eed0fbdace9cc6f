import { afterEach, describe, expect, it, vi } from 'vitest';
import { SETTINGS_DEFAULTS, SETTINGS_EVENT, SETTINGS_KEY, createSettingsStore } from '../settings/settingsStore';
import { memoryRelay, type ChangeChannel } from './changeChannel';
import { memoryOrigin, type MemoryOrigin } from './pageStorage';
import { syncAcrossWindows } from './persistedStore';

afterEach(() => vi.restoreAllMocks());

function storedSettings(origin: MemoryOrigin) {
  return JSON.parse(origin.entries.get(SETTINGS_KEY)!);
}

describe('loading a persisted store', () => {
  it('merges the stored fields over the defaults', () => {
    const origin = memoryOrigin();
    // Written by a version that knew no pushToTalk.
    const older = { themeName: 'nord', autoUpdate: true, pillPosition: { x: 40, y: 7 } };
    origin.entries.set(SETTINGS_KEY, JSON.stringify({ state: older, version: 0 }));

    const settings = createSettingsStore(origin.window()).getState();

    expect(settings.pushToTalk).toBe(false);
    expect(settings.themeName).toBe('nord');
    expect(settings.autoUpdate).toBe(true);
    expect(settings.pillPosition).toEqual({ x: 40, y: 7 });
    expect(settings.globalHotkey).toBe(SETTINGS_DEFAULTS.globalHotkey);
  });

  it.each([
    ['another version', JSON.stringify({ state: { themeName: 'nord' }, version: 1 }), 1],
    ['text that is not JSON', '{"state":{"themeName":"nord"', 0],
    ['state that is not an object', JSON.stringify({ state: 'nord', version: 0 }), 0],
  ])('ignores an entry of %s and starts from the defaults', (_, entry, errorsLogged) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const origin = memoryOrigin();
    origin.entries.set(SETTINGS_KEY, entry);

    const store = createSettingsStore(origin.window());

    expect(store.getState()).toMatchObject(SETTINGS_DEFAULTS);
    expect(error).toHaveBeenCalledTimes(errorsLogged);
    // The next change writes a sound entry over it.
    store.getState().setMode('cloud');
    expect(storedSettings(origin)).toEqual({ state: { ...SETTINGS_DEFAULTS, mode: 'cloud' }, version: 0 });
  });

  it('never lets a stored field replace an operation', () => {
    const origin = memoryOrigin();
    origin.entries.set(SETTINGS_KEY, JSON.stringify({ state: { setMode: 3 }, version: 0 }));
    const store = createSettingsStore(origin.window());
    store.getState().setMode('cloud');
    expect(store.getState().mode).toBe('cloud');
  });
});

describe('writing a persisted store', () => {
  it('stores every field as {state, version 0} before the setter returns', () => {
    const origin = memoryOrigin();
    const store = createSettingsStore(origin.window());
    store.getState().setPillPosition({ x: 10, y: 20 });
    expect(storedSettings(origin)).toEqual({
      state: { ...SETTINGS_DEFAULTS, pillPosition: { x: 10, y: 20 } },
      version: 0,
    });
  });
});

describe('two windows in step', () => {
  function twoWindows() {
    const origin = memoryOrigin();
    const relay = memoryRelay();
    const emitted: string[] = [];
    const open = () => {
      const storage = origin.window();
      const relayed = relay.window();
      const channel: ChangeChannel = {
        emit: (event) => {
          emitted.push(event);
          relayed.emit(event);
        },
        listen: relayed.listen,
      };
      const store = createSettingsStore(storage);
      syncAcrossWindows(store, { key: SETTINGS_KEY, event: SETTINGS_EVENT, storage, channel });
      return store;
    };
    return { main: open(), pill: open(), emitted, relay };
  }

  it('carries a change to the other window with one event and no echo', async () => {
    const { main, pill, emitted, relay } = twoWindows();
    const pillSeen = vi.fn();
    pill.subscribe(pillSeen);

    main.getState().setThemeName('mono-light');
    await relay.settled();

    expect(pill.getState().themeName).toBe('mono-light');
    expect(emitted).toEqual([SETTINGS_EVENT]);
    // Once for the storage notice, once for the event: the same reload twice.
    expect(pillSeen).toHaveBeenCalledTimes(2);
  });

  it('reloads on the storage notice alone, emitting nothing', () => {
    const { main, pill, emitted } = twoWindows();
    main.getState().setAppLanguage('ar');
    // Before any event is delivered.
    expect(pill.getState().appLanguage).toBe('ar');
    expect(emitted).toEqual([SETTINGS_EVENT]);
  });

  it('keeps the current value of a field the entry lacks when reloading', () => {
    const origin = memoryOrigin();
    const store = createSettingsStore(origin.window());
    store.getState().setPushToTalk(true);
    origin.entries.set(SETTINGS_KEY, JSON.stringify({ state: { mode: 'cloud' }, version: 0 }));

    store.reload();

    expect(store.getState()).toMatchObject({ mode: 'cloud', pushToTalk: true });
  });
});
