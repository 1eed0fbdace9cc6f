import { LOCALES } from '../../i18n/locales';
import { THEMES } from '../../themes/themes';
import {
  checkRecord,
  isBoolean,
  isFiniteNumber,
  isText,
  isTextOrNull,
  numberBetween,
  oneOf,
  recordOf,
  type CheckedRecord,
  type RecordChecks,
} from '../persist/fieldChecks';
import { isAcceptedHotkey } from './hotkeyGrammar';
import { isPasteKeyRuleList } from './pasteKeyRules';
import {
  APP_FONT_SIZES,
  PILL_ANCHORS,
  PILL_STYLES,
  SETTINGS_DEFAULTS,
  SPOKEN_LANGUAGES,
  TRANSCRIPTION_MODES,
  type SettingsRecord,
} from './settingsRecord';

// What each setting may hold: what its control can set, nothing more. A text
// size of 200 px would leave no tab reachable, an object where a language
// code belongs blanks both windows, a hotkey the core refuses leaves
// dictation without a key; each falls back to its default instead.

const SETTINGS_CHECKS: RecordChecks<SettingsRecord> = {
  themeName: oneOf(THEMES.map((theme) => theme.id)),
  appFontSize: oneOf(APP_FONT_SIZES),
  mode: oneOf(TRANSCRIPTION_MODES),
  localWhisperModel: isText,
  localWhisperBinaryPath: isTextOrNull,
  activeProviderId: isText,
  language: oneOf(SPOKEN_LANGUAGES),
  appLanguage: oneOf(LOCALES.map((locale) => locale.code)),
  pillPosition: recordOf({ x: isFiniteNumber, y: isFiniteNumber }),
  pillOpacity: numberBetween(0.5, 1),
  pillAutoHide: isBoolean,
  pillAnchor: oneOf(PILL_ANCHORS),
  pillStyle: oneOf(PILL_STYLES),
  pillAlwaysOnTop: isBoolean,
  showPillOnLaunch: isBoolean,
  globalHotkey: isAcceptedHotkey,
  pushToTalk: isBoolean,
  autoPasteOnComplete: isBoolean,
  autoCopyOnComplete: isBoolean,
  skipSilentRecordings: isBoolean,
  trimSilence: isBoolean,
  pasteKeyRules: isPasteKeyRuleList,
  playStartSound: isBoolean,
  playStopSound: isBoolean,
  inputDeviceId: isTextOrNull,
  confidenceThreshold: numberBetween(0, 1),
  recordingFormat: oneOf(['wav']),
  showStatusBar: isBoolean,
  autoUpdate: isBoolean,
  keepRunningInTray: isBoolean,
  startAtLogin: isBoolean,
};

/** The settings as read from storage, each field that fails its check at its default. */
export function checkSettings<S extends SettingsRecord>(settings: S): CheckedRecord<S> {
  return checkRecord<S>(settings, SETTINGS_CHECKS as RecordChecks<S>, SETTINGS_DEFAULTS as S);
}
