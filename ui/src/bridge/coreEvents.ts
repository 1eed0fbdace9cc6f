import { subscribe, type Unsubscribe } from './subscribe';
import type {
  ModelDownloadProgress,
  TranscriptionProgress,
  UpdateProgress,
  WhisperInstallProgress,
} from './types';

// One subscription per event the core sends. Levels are numbers from 0 to 1.

export function onHotkeyDown(handler: () => void): Unsubscribe {
  return subscribe('hotkey:down', () => handler());
}

export function onHotkeyUp(handler: () => void): Unsubscribe {
  return subscribe('hotkey:up', () => handler());
}

export function onRecordingLevel(handler: (level: number) => void): Unsubscribe {
  return subscribe('recording:level', handler);
}

export function onMicTestLevel(handler: (level: number) => void): Unsubscribe {
  return subscribe('mic-test:level', handler);
}

export function onTranscriptionProgress(handler: (progress: TranscriptionProgress) => void): Unsubscribe {
  return subscribe('transcription:progress', handler);
}

export function onDownloadProgress(handler: (progress: ModelDownloadProgress) => void): Unsubscribe {
  return subscribe('download:progress', handler);
}

export function onWhisperInstallProgress(handler: (progress: WhisperInstallProgress) => void): Unsubscribe {
  return subscribe('whisper:install-progress', handler);
}

export function onUpdateProgress(handler: (progress: UpdateProgress) => void): Unsubscribe {
  return subscribe('update:progress', handler);
}

export function onUpdateInstalling(handler: () => void): Unsubscribe {
  return subscribe('update:installing', () => handler());
}

/** The program is about to end (an update is being installed): write what is pending now. */
export function onAppExiting(handler: () => void): Unsubscribe {
  return subscribe('app:exiting', () => handler());
}

/** A paste was given up; the message says why, for the user. */
export function onPasteFailed(handler: (message: string) => void): Unsubscribe {
  return subscribe('paste:failed', handler);
}

/** Nothing could press the paste keys: the text stays on the clipboard for the user to paste. */
export function onPasteCopiedOnly(handler: (reason: string) => void): Unsubscribe {
  return subscribe('paste:copied-only', handler);
}

/** Another launch (`--toggle`, `--start`, `--stop`) or the tray asks the pill's dictation to act. */
export function onDictationToggle(handler: () => void): Unsubscribe {
  return subscribe('dictation:toggle', () => handler());
}

export function onDictationStart(handler: () => void): Unsubscribe {
  return subscribe('dictation:start', () => handler());
}

export function onDictationStop(handler: () => void): Unsubscribe {
  return subscribe('dictation:stop', () => handler());
}

/** The tray's menu chose a transcription mode. */
export function onTrayMode(handler: (mode: string) => void): Unsubscribe {
  return subscribe('tray:mode', handler);
}

/** Any of the subscriptions above, whatever its payload. */
type Subscription = (handler: never) => Unsubscribe;

/**
 * Every event the core sends, with the subscription the pages use for it;
 * held against the core's own list by coreSurface.test.ts.
 */
export const CORE_EVENTS = {
  'hotkey:down': { subscribe: onHotkeyDown },
  'hotkey:up': { subscribe: onHotkeyUp },
  'recording:level': { subscribe: onRecordingLevel },
  'mic-test:level': { subscribe: onMicTestLevel },
  'transcription:progress': { subscribe: onTranscriptionProgress },
  'download:progress': { subscribe: onDownloadProgress },
  'whisper:install-progress': { subscribe: onWhisperInstallProgress },
  'update:progress': { subscribe: onUpdateProgress },
  'update:installing': { subscribe: onUpdateInstalling },
  'app:exiting': { subscribe: onAppExiting },
  'paste:failed': { subscribe: onPasteFailed },
  'paste:copied-only': { subscribe: onPasteCopiedOnly },
  'dictation:toggle': { subscribe: onDictationToggle },
  'dictation:start': { subscribe: onDictationStart },
  'dictation:stop': { subscribe: onDictationStop },
  'tray:mode': { subscribe: onTrayMode },
} as const satisfies Record<string, { subscribe: Subscription }>;

export type CoreEventName = keyof typeof CORE_EVENTS;
