// The pages' only way to the core: one wrapper per command, one subscription
// per event, the page-to-page events, the window and the clipboard.

export { NOT_IN_DESKTOP_SHELL, isInsideDesktopShell } from './host';
export type { BorvantaVoiceHost, HostWindow, PhysicalPosition, WindowLabel, WindowShape } from './host';
export { DEV_VERSION } from './fallbacks';
export type { CommandName } from './commandTable';
export type * from './types';

export * from './commands/audio';
export * from './commands/stt';
export * from './commands/whisper';
export * from './commands/hotkey';
export * from './commands/paste';
export * from './commands/pill';
export * from './commands/files';
export * from './commands/secrets';
export * from './commands/system';
export * from './commands/lifecycle';

export * from './coreEvents';
export { emitPageEvent, onPageEvent } from './pageEvents';
export type { PageEventName, PageEventPayloads } from './pageEvents';
export type { Unsubscribe } from './subscribe';
export { currentWindow } from './appWindow';
export type { AppWindow } from './appWindow';
export { readClipboardText, writeClipboardText } from './clipboard';
