import type { StoreApi } from 'zustand/vanilla';
import type { Transcript } from '../bridge';
import type { AppState } from '../stores/app/appStore';
import type { DictationDeps } from './deps';
import type { CloudRules } from './engine';
import { logSwallowed } from './messages';
import { findBlocker } from './readiness';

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

/**
 * Rejects, before anything is recorded, when the dictation could not run,
 * and tells the main window what blocks it (or that nothing does any more).
 */
export async function refuseWhenBlocked(deps: DictationDeps, cloud: CloudRules): Promise<void> {
  const blocked = await findBlocker(deps, cloud);
  deps.announceBlocked(blocked?.blocker ?? null);
  if (blocked) throw new Error(blocked.message);
}

/**
 * Puts a delivered transcript in the history and the statistics. Both come
 * after the text has reached the user, and neither can undo a dictation: a
 * failure here is logged, and the text stays delivered.
 */
export function keepTranscript(app: AppStateStore, deps: DictationDeps, transcript: Transcript): void {
  try {
    app.getState().addTranscript(transcript);
  } catch (failure) {
    logSwallowed('adding the transcript to the history', failure);
  }
  try {
    deps.recordTranscript(transcript);
  } catch (failure) {
    logSwallowed('recording the transcript in the statistics', failure);
  }
}
