// The dictation controller: the pill page's hotkey host and the Home
// screen's record button, and what their screens need to show them.

export type { Cue, DictationCommands, DictationDeps, DictationSettings, ProviderChoice } from './deps';
export { ERROR_RESET_MS, createHotkeyDictation, type HotkeyDictation } from './hotkeyHost';
export { createHomeDictation, type HomeDictation } from './homeHost';
export { homeDictation, pageDictationDeps, startHotkeyDictation } from './wiring';
