import type { PageStorage } from '../persist/pageStorage';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';

export const SETTINGS_KEY = 'borvanta-voice-settings';
export const SETTINGS_EVENT = 'bv:settings-changed';

export type TranscriptionMode = 'local' | 'cloud';
export type PillStyle = 'expanded' | 'compact' | 'micro';
export type PillAnchor =
  | 'top-left'
  | 'top-center'
  | 'top-right'
  | 'center-left'
  | 'center'
  | 'center-right'
  | 'bottom-left'
  | 'bottom-center'
  | 'bottom-right'
  | 'free';

/** Spoken-language hints for transcription, in the order the Recording tab lists them. */
export const SPOKEN_LANGUAGES = [
  'auto', 'en', 'es', 'fr', 'de', 'it', 'pt', 'nl', 'pl', 'ru',
  'ja', 'ko', 'zh', 'ar', 'hi', 'tr', 'sv', 'fi', 'da', 'no',
] as const;

export interface SettingsRecord {
  themeName: string;
  appFontSize: number;
  mode: TranscriptionMode;
  localWhisperModel: string;
  localWhisperBinaryPath: string | null;
  /** A provider record id; "" when none is active. */
  activeProviderId: string;
  /** "auto" or one of SPOKEN_LANGUAGES. */
  language: string;
  /** A display locale code. */
  appLanguage: string;
  /** Logical pixels; (0, 0) means the pill was never dragged. */
  pillPosition: { x: number; y: number };
  pillOpacity: number;
  pillAutoHide: boolean;
  pillAnchor: PillAnchor;
  pillStyle: PillStyle;
  pillAlwaysOnTop: boolean;
  showPillOnLaunch: boolean;
  globalHotkey: string;
  pushToTalk: boolean;
  autoPasteOnComplete: boolean;
  autoCopyOnComplete: boolean;
  playStartSound: boolean;
  playStopSound: boolean;
  /** null is the system's default input. */
  inputDeviceId: string | null;
  confidenceThreshold: number;
  recordingFormat: 'wav';
  showStatusBar: boolean;
  autoUpdate: boolean;
  /** Closing the main window hides it while the tray shows the program's icon. */
  keepRunningInTray: boolean;
  /** The desktop starts the program, its main window hidden, when the user logs in. */
  startAtLogin: boolean;
}

export const SETTINGS_DEFAULTS: Readonly<SettingsRecord> = Object.freeze({
  themeName: 'borvanta',
  appFontSize: 10,
  mode: 'local',
  localWhisperModel: 'small.en',
  localWhisperBinaryPath: null,
  activeProviderId: '',
  language: 'auto',
  appLanguage: 'en',
  pillPosition: { x: 0, y: 0 },
  pillOpacity: 0.95,
  pillAutoHide: false,
  pillAnchor: 'bottom-center',
  pillStyle: 'expanded',
  pillAlwaysOnTop: true,
  showPillOnLaunch: true,
  globalHotkey: 'Ctrl+Shift+Space',
  pushToTalk: false,
  autoPasteOnComplete: true,
  autoCopyOnComplete: false,
  playStartSound: true,
  playStopSound: true,
  inputDeviceId: null,
  confidenceThreshold: 0,
  recordingFormat: 'wav',
  showStatusBar: true,
  autoUpdate: false,
  keepRunningInTray: true,
  startAtLogin: false,
});

/** One setter per field (`setThemeName`, `setMode`, …); each stores the value as given. */
export type SettingsSetters = {
  [F in keyof SettingsRecord as `set${Capitalize<F>}`]: (value: SettingsRecord[F]) => void;
};

export type Settings = SettingsRecord & SettingsSetters;

export function setterName<F extends keyof SettingsRecord>(field: F): `set${Capitalize<F>}` {
  return `set${field[0].toUpperCase()}${field.slice(1)}` as `set${Capitalize<F>}`;
}

export function createSettingsStore(storage: PageStorage): PersistedStore<Settings> {
  return createPersistedStore<Settings>(
    (set) => {
      const setters: Record<string, (value: unknown) => void> = {};
      for (const field of Object.keys(SETTINGS_DEFAULTS) as (keyof SettingsRecord)[]) {
        setters[setterName(field)] = (value) => set({ [field]: value } as Partial<Settings>);
      }
      const record = { ...SETTINGS_DEFAULTS, pillPosition: { ...SETTINGS_DEFAULTS.pillPosition } };
      return { ...record, ...(setters as SettingsSetters) };
    },
    { key: SETTINGS_KEY, storage },
  );
}

/** The stored style, with a value an older version never wrote read as "expanded". */
export function pillStyleOf(settings: Pick<SettingsRecord, 'pillStyle'>): PillStyle {
  return settings.pillStyle ?? 'expanded';
}
