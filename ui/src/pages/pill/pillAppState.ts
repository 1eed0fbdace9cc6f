// What the pill reads from its window's app state. The pill depends on this
// shape only, not on the store that provides it: any store with zustand's
// `getState`/`subscribe` pair fits as it is.

export type RecordingState = 'idle' | 'recording' | 'processing' | 'transcribing' | 'error';

export interface PillAppState {
  recordingState: RecordingState;
  /** Input levels from 0 to 1, oldest first, newest last. */
  recordingLevels: readonly number[];
  /** Message of the last failure. */
  error: string | null;
  /**
   * "nothingHeard" for a moment after a take without speech; "copiedOnly"
   * when its text could not be pasted and is on the clipboard.
   */
  notice?: 'nothingHeard' | 'copiedOnly' | null;
}

export interface PillStateSource {
  getState(): PillAppState;
  /** Calls `listener` after every change; returns the way to stop. */
  subscribe(listener: () => void): () => void;
}
