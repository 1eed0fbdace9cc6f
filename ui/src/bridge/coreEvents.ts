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
