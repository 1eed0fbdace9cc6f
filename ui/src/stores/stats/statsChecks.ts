import type { Transcript } from '../../bridge';
import {
  checkRecord,
  isFiniteNumber,
  isFiniteOrNull,
  isPlainRecord,
  isText,
  recordOf,
  type CheckedRecord,
  type FieldCheck,
} from '../persist/fieldChecks';
import type { DayTotalsByDay } from './historyBounds';
import { EMPTY_LIFETIME, type LifetimeTotals, type StatsRecord } from './statsRecord';

// The statistics as read from storage. One bad entry must not cost the rest:
// history entries and day totals that fail are dropped one by one, and each
// lifetime total that fails starts again from 0 while the others stand.

const hasTranscriptFields = recordOf({
  id: isText,
  text: isText,
  providerId: isText,
  model: isText,
  durationMs: isFiniteNumber,
  timestamp: isFiniteNumber,
});

/** `audioPath` is there on the hotkey's transcripts only. */
const isTranscript: FieldCheck = (value) => {
  if (!hasTranscriptFields(value)) return false;
  const { audioPath } = value as { audioPath?: unknown };
  return audioPath === undefined || isText(audioPath);
};

const isDayTotals = recordOf({ words: isFiniteNumber, ms: isFiniteNumber, count: isFiniteNumber });

const LIFETIME_CHECKS: Record<keyof LifetimeTotals, FieldCheck> = {
  sessions: isFiniteNumber,
  words: isFiniteNumber,
  chars: isFiniteNumber,
  ms: isFiniteNumber,
  peakWpm: isFiniteNumber,
  firstAt: isFiniteOrNull,
};

export function checkStats<S extends StatsRecord>(stats: S): CheckedRecord<S> {
  const repaired: string[] = [];
  const note = (field: string, changed: boolean) => changed && repaired.push(field);

  const storedHistory: unknown = stats.history;
  const history = Array.isArray(storedHistory) ? (storedHistory.filter(isTranscript) as Transcript[]) : [];
  note('history', !Array.isArray(storedHistory) || history.length !== storedHistory.length);

  const storedDays: unknown = stats.earlierDays;
  const earlierDays: DayTotalsByDay = {};
  if (isPlainRecord(storedDays)) {
    for (const [day, totals] of Object.entries(storedDays)) {
      if (/^\d{4}-\d{2}-\d{2}$/.test(day) && isDayTotals(totals)) earlierDays[day] = totals as DayTotalsByDay[string];
    }
  }
  note('earlierDays', !isPlainRecord(storedDays) || Object.keys(earlierDays).length !== Object.keys(storedDays).length);

  const storedLifetime = isPlainRecord(stats.lifetime) ? (stats.lifetime as unknown as LifetimeTotals) : EMPTY_LIFETIME;
  const lifetime = checkRecord<LifetimeTotals>(storedLifetime, LIFETIME_CHECKS, EMPTY_LIFETIME);
  note('lifetime', !isPlainRecord(stats.lifetime) || lifetime.repaired.length > 0);

  return {
    record: { ...stats, history, earlierDays, lifetime: lifetime.record },
    repaired: repaired as (keyof S & string)[],
  };
}
