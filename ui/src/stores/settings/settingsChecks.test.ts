import { afterEach, describe, expect, it, vi } from 'vitest';
import { damagedCopyKey, markDamageTold, readDamagedCopy } from '../persist/damagedCopies';
import { memoryOrigin } from '../persist/pageStorage';
import { SETTINGS_DEFAULTS, SETTINGS_KEY, createSettingsStore, type SettingsRecord } from './settingsStore';

afterEach(() => vi.restoreAllMocks());

// Every field at a value of its own, none of them the default, so that a
// field set back to its default is told apart from one kept as stored.
const STORED: SettingsRecord = {
  themeName: 'nord',
  appFontSize: 14,
  mode: 'cloud',
  localWhisperModel: 'base.en',
  localWhisperBinaryPath: '/opt/whisper/whisper-cli',
  activeProviderId: 'p-1',
  language: 'de',
  appLanguage: 'ar',
  pillPosition: { x: 40, y: -12.5 },
  pillOpacity: 0.5,
  pillAutoHide: true,
  pillAnchor: 'free',
  pillStyle: 'micro',
  pillAlwaysOnTop: false,
  showPillOnLaunch: false,
  globalHotkey: 'Alt+F9',
  pushToTalk: true,
  autoPasteOnComplete: false,
  autoCopyOnComplete: true,
  skipSilentRecordings: false,
  trimSilence: false,
  pasteKeyRules: [{ windowClass: 'myterm', keys: 'Shift+Insert' }],
  playStartSound: false,
  playStopSound: false,
  inputDeviceId: 'mic-2',
  confidenceThreshold: 0.35,
  recordingFormat: 'wav',
  showStatusBar: false,
  autoUpdate: true,
  keepRunningInTray: false,
  startAtLogin: true,
};

const MISSING = Symbol('missing');

function load(state: Record<string, unknown>) {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  const origin = memoryOrigin();
  const raw = JSON.stringify({ state, version: 0 });
  origin.entries.set(SETTINGS_KEY, raw);
  const store = createSettingsStore(origin.window());
  return { origin, raw, settings: store.getState(), store };
}

function storedWith(field: keyof SettingsRecord, value: unknown): Record<string, unknown> {
  const state: Record<string, unknown> = { ...STORED };
  if (value === MISSING) delete state[field];
  else state[field] = value;
  return state;
}

const WRONG: [keyof SettingsRecord, unknown[]][] = [
  ['themeName', ['dracula', 7, null, MISSING]],
  ['appFontSize', [200, 0, 10.5, '12', null, MISSING]],
  ['mode', ['hybrid', true, null, MISSING]],
  ['localWhisperModel', [3, null, MISSING]],
  ['localWhisperBinaryPath', [5, {}, MISSING]],
  ['activeProviderId', [12, null, MISSING]],
  ['language', [{ x: 1 }, 'xx', null, MISSING]],
  ['appLanguage', [{ toString: 1 }, 'de', null, MISSING]],
  ['pillPosition', [null, { x: 40 }, { x: '1', y: 2 }, [1, 2], 'top', MISSING]],
  ['pillOpacity', [0.2, 1.5, '0.9', null, MISSING]],
  ['pillAutoHide', ['yes', 1, null, MISSING]],
  ['pillAnchor', ['middle', 3, null, MISSING]],
  ['pillStyle', ['huge', null, MISSING]],
  ['pillAlwaysOnTop', ['true', null, MISSING]],
  ['showPillOnLaunch', [0, null, MISSING]],
  ['globalHotkey', [null, 5, '', '+ +', 'Ctrl+Hyper', 'Ctrl+Ä', 'Num', '\ufeffCtrl+A', ['Ctrl', 'A'], MISSING]],
  ['pushToTalk', ['on', null, MISSING]],
  ['autoPasteOnComplete', [1, null, MISSING]],
  ['autoCopyOnComplete', ['false', null, MISSING]],
  ['skipSilentRecordings', ['no', null, MISSING]],
  ['trimSilence', [0, null, MISSING]],
  ['pasteKeyRules', ['myterm = Ctrl+V', [{ windowClass: 'x', keys: 'Alt+V' }], [{ keys: 'Ctrl+V' }], [null], null, MISSING]],
  ['playStartSound', [{}, null, MISSING]],
  ['playStopSound', [[], null, MISSING]],
  ['inputDeviceId', [5, false, MISSING]],
  ['confidenceThreshold', [-0.05, 1.01, 'high', null, MISSING]],
  ['recordingFormat', ['mp3', null, MISSING]],
  ['showStatusBar', ['no', null, MISSING]],
  ['autoUpdate', ['sometimes', null, MISSING]],
  ['keepRunningInTray', ['yes', 1, null, MISSING]],
  ['startAtLogin', ['true', 0, null, MISSING]],
];

describe('reading the settings field by field', () => {
  it.each(WRONG.flatMap(([field, values]) => values.map((value) => [field, value] as const)))(
    '%s stored as %j reads as its default, and every other field as stored',
    (field, value) => {
      const { settings, origin, raw } = load(storedWith(field, value));

      expect(settings[field]).toEqual(SETTINGS_DEFAULTS[field]);
      for (const other of Object.keys(STORED) as (keyof SettingsRecord)[]) {
        if (other !== field) expect(settings[other], other).toEqual(STORED[other]);
      }
      // A field an older version never wrote is no damage; a wrong one is kept as found.
      const copy = readDamagedCopy(origin.window(), SETTINGS_KEY);
      expect(copy).toEqual(value === MISSING ? null : { raw, fields: [field], foundAt: expect.any(Number), told: false });
    },
  );

  it.each<[keyof SettingsRecord, unknown]>([
    ['globalHotkey', 'Ctrl+Shift'],
    ['globalHotkey', 'Meta'],
    ['globalHotkey', ' ctrl +\u00a0shift + space '],
    ['globalHotkey', 'Ctrl+Num+'],
    ['globalHotkey', 'Ctrl+\u0085A'],
    ['globalHotkey', 'Alt+num7'],
    ['globalHotkey', 'Shift+F24'],
    ['globalHotkey', 'Ctrl+\\'],
    ['globalHotkey', 'option+cmd+PgDn'],
    ['appFontSize', 9],
    ['appFontSize', 15],
    ['pillOpacity', 1],
    ['confidenceThreshold', 0],
    ['localWhisperBinaryPath', null],
    ['inputDeviceId', null],
  ])('%s stored as %j is kept', (field, value) => {
    const { settings, origin } = load(storedWith(field, value));
    expect(settings[field]).toEqual(value);
    expect(origin.entries.has(damagedCopyKey(SETTINGS_KEY))).toBe(false);
  });

  it('mends several wrong fields at once and names each of them', () => {
    const { settings, origin } = load({ ...STORED, appFontSize: 200, globalHotkey: null, language: { x: 1 }, mode: 7 });
    expect(settings).toMatchObject({ ...STORED, appFontSize: 10, globalHotkey: 'Ctrl+Shift+Space', language: 'auto', mode: 'local' });
    expect(readDamagedCopy(origin.window(), SETTINGS_KEY)?.fields).toEqual(['appFontSize', 'mode', 'language', 'globalHotkey']);
  });

  it('keeps an entry that is not JSON as found, and writes a sound one at the next change', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const origin = memoryOrigin();
    origin.entries.set(SETTINGS_KEY, '{"state":{"themeName":"nord"');
    const store = createSettingsStore(origin.window());

    expect(store.getState()).toMatchObject(SETTINGS_DEFAULTS);
    expect(readDamagedCopy(origin.window(), SETTINGS_KEY)).toMatchObject({ raw: '{"state":{"themeName":"nord"', fields: [] });
    store.getState().setMode('cloud');
    expect(JSON.parse(origin.entries.get(SETTINGS_KEY)!).state.mode).toBe('cloud');
    expect(readDamagedCopy(origin.window(), SETTINGS_KEY)?.raw).toBe('{"state":{"themeName":"nord"');
  });

  it('keeps one copy of the same damage, and remembers that the user was told', () => {
    const first = load({ ...STORED, appFontSize: 200 });
    markDamageTold(first.origin.window(), SETTINGS_KEY);
    // The next start, or the other window, finds the same entry.
    createSettingsStore(first.origin.window());
    expect(readDamagedCopy(first.origin.window(), SETTINGS_KEY)?.told).toBe(true);

    first.origin.entries.set(SETTINGS_KEY, JSON.stringify({ state: { ...STORED, pillOpacity: 3 }, version: 0 }));
    createSettingsStore(first.origin.window());
    expect(readDamagedCopy(first.origin.window(), SETTINGS_KEY)).toMatchObject({ fields: ['pillOpacity'], told: false });
  });

  it('checks what a reload brings too', () => {
    const { origin, store } = load({ ...STORED });
    origin.entries.set(SETTINGS_KEY, JSON.stringify({ state: { ...STORED, appLanguage: { toString: 1 } }, version: 0 }));
    store.reload();
    expect(store.getState()).toMatchObject({ ...STORED, appLanguage: 'en' });
  });
});
