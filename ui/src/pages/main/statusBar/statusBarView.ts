import type { RecordingState } from '../../../stores/app';

/**
 * Everything the status bar shows besides fixed texts. The frame builds it
 * in one place from the window's app state and settings, so the bar itself
 * knows nothing about stores.
 */
export interface StatusBarView {
  recordingState: RecordingState;
  /** Epoch milliseconds at which this window's recording was requested; null when none. */
  startedAt: number | null;
  /** Message of the last failure, shown until the next start; null when none. */
  error: string | null;
  /** The engine in words, already translated: "Local · small.en", "Cloud · Groq" or "No provider". */
  modeLabel: string;
}
