// The settings record: its fields, the values each may hold, and the defaults.

import type { PasteKeyRule } from './pasteKeyRules';

export const TRANSCRIPTION_MODES = ['local', 'cloud'] as const;
export type TranscriptionMode = (typeof TRANSCRIPTION_MODES)[number];
export const PILL_STYLES = ['expanded', 'compact', 'micro'] as const;
export type PillStyle = (typeof PILL_STYLES)[number];
export const PILL_ANCHORS = [
  'top-left',
  'top-center',
  'top-right',
  'center-left',
  'center',
  'center-right',
  'bottom-left',
  'bottom-center',
  'bottom-right',
  'free',
] as const;
export type PillAnchor = (typeof PILL_ANCHORS)[number];

/** The Appearance tab's text sizes, in pixels. */
export const APP_FONT_SIZES = [9, 10, 11, 12, 13, 14, 15] as const;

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
  /** A take without speech is not transcribed, pasted or counted. */
  skipSilentRecordings: boolean;
  /** What is sent leaves out the silence before and after the speech. */
  trimSilence: boolean;
  /** Window classes whose paste keys are not Ctrl+V, beyond the terminals the core knows. */
  pasteKeyRules: PasteKeyRule[];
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
  skipSilentRecordings: true,
  trimSilence: true,
  pasteKeyRules: [],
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
