import { useStore } from 'zustand';
import { onPageEvent, onRecordingLevel, type Unsubscribe } from '../../bridge';
import { createAppStore, followBlockedDictations, followRecordingLevels, type AppState } from './appStore';
import { pageEventTranscripts } from './transcriptChannel';

export * from './appStore';
export { asBlocker, type DictationBlocker } from './dictationBlocker';
export { isTranscript, pageEventTranscripts, type TranscriptChannel } from './transcriptChannel';

/** This window's app state. */
export const appStore = createAppStore(pageEventTranscripts);

export function useAppState<T>(selector: (state: AppState) => T): T {
  return useStore(appStore, selector);
}

let stopAppState: Unsubscribe | null = null;

/**
 * Starts following the other windows' transcripts, what blocks their
 * dictations and the core's input levels. Both pages call it once at load; later calls change nothing.
 */
export function startAppState(): Unsubscribe {
  if (!stopAppState) {
    const stops = [
      appStore.followOtherWindows(),
      followRecordingLevels(appStore, onRecordingLevel),
      followBlockedDictations(appStore, (handler) => onPageEvent('bv:dictation-blocked', handler)),
    ];
    stopAppState = () => {
      stops.forEach((stop) => stop());
      stopAppState = null;
    };
  }
  return stopAppState;
}
