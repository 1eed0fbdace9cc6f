// Pure helpers for the screens that show dictation: Home, Transcripts and
// the status bar. They give message keys or raw values; the screens translate.

export * from './relativeTime';
export * from './meter';
export * from './statusBar';
export * from './modeLabels';
export * from './elapsed';
export * from './transcriptList';
export * from './keyCaps';
export { useNow } from './useNow';
