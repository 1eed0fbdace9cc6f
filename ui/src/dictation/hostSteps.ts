import type { StoreApi } from 'zustand/vanilla';
import type { AppState } from '../stores/app/appStore';
import type { DictationDeps } from './deps';

/** The app state a host drives: its own window's. */
export type AppStateStore = StoreApi<AppState>;

/** What every new recording starts from: no old levels, no old error, the clock running. */
export function beginRecording(app: AppStateStore, deps: DictationDeps): void {
  const state = app.getState();
  state.clearRecordingLevels();
  state.setError(null);
  state.setNotice(null);
  state.setRecordingStartedAt(deps.now());
}

/** Milliseconds since the recording was requested; 0 when nobody knows when that was. */
export function elapsedSinceStart(app: AppStateStore, now: number): number {
  return now - (app.getState().recordingStartedAt ?? now);
}
