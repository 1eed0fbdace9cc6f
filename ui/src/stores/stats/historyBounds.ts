import type { Transcript } from '../../bridge';
import { dayKey, type DayTotals } from './calendar';
import { countWords } from './figures';

export const HISTORY_CAP = 2000;
export const HISTORY_MAX_AGE_MS = 400 * 24 * 60 * 60 * 1000;
/**
 * The most JSON text the history may take in storage. The page's storage
 * holds about 5.2 million characters for the settings, the providers, the
 * dictionary, the snippets and this together; two thousand long dictations
 * alone would fill it, and every later write of the statistics would fail.
 */
export const HISTORY_BUDGET_CHARS = 1_000_000;

/** Day totals by local calendar day ("YYYY-MM-DD"). */
export type DayTotalsByDay = Record<string, DayTotals>;

export interface BoundedHistory {
  history: Transcript[];
  earlierDays: DayTotalsByDay;
}

/**
 * Keeps the history within its count, its age and its storage budget. What
 * leaves it for room, the oldest first, is added to the totals of its day,
 * so the activity calendar still counts it; whatever is older than the age
 * limit leaves both. The lifetime totals are not touched here.
 */
export function boundHistory(
  newestFirst: readonly Transcript[],
  earlierDays: DayTotalsByDay,
  now: number,
): BoundedHistory {
  const oldest = now - HISTORY_MAX_AGE_MS;
  const firstDay = dayKey(new Date(oldest));
  const days: DayTotalsByDay = {};
  for (const [day, totals] of Object.entries(earlierDays)) if (day >= firstDay) days[day] = totals;

  const history = newestFirst.filter((transcript) => transcript.timestamp >= oldest);
  const overflow = history.splice(HISTORY_CAP);
  let size = history.reduce((sum, transcript) => sum + storedSize(transcript), 0);
  while (size > HISTORY_BUDGET_CHARS && history.length > 1) {
    const moved = history.pop()!;
    size -= storedSize(moved);
    overflow.push(moved);
  }
  for (const transcript of overflow) addToDay(days, transcript);
  return { history, earlierDays: days };
}

function addToDay(days: DayTotalsByDay, transcript: Transcript): void {
  const day = dayKey(new Date(transcript.timestamp));
  const totals = days[day] ?? { words: 0, ms: 0, count: 0 };
  days[day] = {
    words: totals.words + countWords(transcript.text),
    ms: totals.ms + transcript.durationMs,
    count: totals.count + 1,
  };
}

/** The characters a transcript takes in the stored history, its comma included. */
function storedSize(transcript: Transcript): number {
  return JSON.stringify(transcript).length + 1;
}
