import type { Transcript } from '../../bridge';
import type { DayTotalsByDay } from './historyBounds';

// The statistics record: what is stored under "borvanta-voice-stats".

/** Totals since the first dictation; never reduced when old transcripts leave the history. */
export interface LifetimeTotals {
  sessions: number;
  words: number;
  /** UTF-16 code units. */
  chars: number;
  ms: number;
  peakWpm: number;
  firstAt: number | null;
}

export interface StatsRecord {
  /** Newest first. */
  history: Transcript[];
  /** What the history let go of for room, as totals by day, so the activity calendar keeps it. */
  earlierDays: DayTotalsByDay;
  lifetime: LifetimeTotals;
}

export const EMPTY_LIFETIME: Readonly<LifetimeTotals> = Object.freeze({
  sessions: 0,
  words: 0,
  chars: 0,
  ms: 0,
  peakWpm: 0,
  firstAt: null,
});
