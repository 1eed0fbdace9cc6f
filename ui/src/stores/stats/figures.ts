import type { LifetimeTotals } from './statsStore';

// The numbers the Insights tab shows, from the statistics record.

/** Pieces of the trimmed text between runs of white space; none for blank text. */
export function countWords(text: string): number {
  const trimmed = text.trim();
  return trimmed === '' ? 0 : trimmed.split(/\s+/).length;
}

/** Words per minute of one transcript; 0 under a second, too short to say. */
export function transcriptWpm(words: number, durationMs: number): number {
  return durationMs >= 1000 ? words / (durationMs / 60000) : 0;
}

export function averageWpm(lifetime: Pick<LifetimeTotals, 'words' | 'ms'>): number {
  return lifetime.ms === 0 ? 0 : lifetime.words / (lifetime.ms / 60000);
}

/** The shared top of the two speed gauges: at least 200, else the next multiple of 20. */
export function speedGaugeMax(average: number, peak: number): number {
  return Math.max(200, 20 * Math.ceil(Math.max(average, peak) / 20));
}

const WORD_MILESTONES = [100, 250, 500, 1000, 2500, 5000, 10000, 25000, 50000, 100000];

/** The top of the words gauge: the next milestone above the words. */
export function nextWordMilestone(words: number): number {
  return WORD_MILESTONES.find((milestone) => milestone > words) ?? (Math.floor(words / 100000) + 1) * 100000;
}

/** A gauge bar's fill, from 0 to 1. */
export function gaugeFill(value: number, max: number): number {
  return max > 0 ? Math.min(1, Math.max(0, value / max)) : 0;
}

export function wordsPerSession(lifetime: Pick<LifetimeTotals, 'words' | 'sessions'>): number {
  return lifetime.sessions === 0 ? 0 : Math.round(lifetime.words / lifetime.sessions);
}

/** 999, 1.2k, 12.5k, 125k, 3.4M. */
export function compactNumber(value: number): string {
  if (value < 1000) return String(Math.round(value));
  if (value < 1_000_000) {
    const thousands = value / 1000;
    return `${thousands >= 100 ? Math.round(thousands) : oneDecimal(thousands)}k`;
  }
  return `${oneDecimal(value / 1_000_000)}M`;
}

/** 59s, 1.5m, 12m, 1h 1m. */
export function talkTime(ms: number): string {
  const seconds = Math.round(ms / 1000);
  if (seconds < 60) return `${seconds}s`;
  const minutes = ms / 60000;
  if (minutes < 60) return `${minutes < 10 ? oneDecimal(minutes) : Math.round(minutes)}m`;
  let hours = Math.floor(minutes / 60);
  let rest = Math.round(minutes - hours * 60);
  // 1 h 59.6 min reads "2h 0m", not "1h 60m".
  if (rest === 60) {
    hours += 1;
    rest = 0;
  }
  return `${hours}h ${rest}m`;
}

/** One decimal, with a trailing ".0" dropped. */
function oneDecimal(value: number): string {
  const text = value.toFixed(1);
  return text.endsWith('.0') ? text.slice(0, -2) : text;
}
