import type { MessageKey } from '../../../i18n';

// How long ago a transcript was made, as the Home rows and the Transcripts
// tab word it. The result is a message key for the screen's translation
// function, or an already formatted date.

/** The screens work the texts out again this often. */
export const RELATIVE_TIME_REFRESH_MS = 30_000;

const DAY_MS = 24 * 60 * 60 * 1000;

export type RelativeTime =
  | { kind: 'message'; key: MessageKey; vars?: { n: number } }
  | { kind: 'date'; text: string };

export function relativeTime(timestamp: number, now: number, locale?: string): RelativeTime {
  // A transcript from a clock that ran ahead is "just now", not the future.
  const seconds = Math.max(0, Math.floor((now - timestamp) / 1000));
  if (seconds < 45) return { kind: 'message', key: 'time.justNow' };
  const minutes = Math.round(seconds / 60);
  if (minutes < 60) return { kind: 'message', key: 'time.minAgo', vars: { n: minutes } };
  const days = calendarDaysBetween(timestamp, now);
  if (days < 1) return { kind: 'message', key: 'time.hrAgo', vars: { n: Math.round(minutes / 60) } };
  if (days < 2) return { kind: 'message', key: 'time.yesterday' };
  return { kind: 'date', text: formatDate(timestamp, locale) };
}

/**
 * Local calendar days from the one holding `earlier` to the one holding
 * `later`. The day starts are rounded apart rather than divided, because a
 * day with a daylight-saving change lasts 23 or 25 hours: the day before a
 * short night is still "yesterday".
 */
export function calendarDaysBetween(earlier: number, later: number): number {
  return Math.round((startOfLocalDay(later) - startOfLocalDay(earlier)) / DAY_MS);
}

function startOfLocalDay(at: number): number {
  const day = new Date(at);
  day.setHours(0, 0, 0, 0);
  return day.getTime();
}

/** The date alone, in the locale's own short form. */
export function formatDate(timestamp: number, locale?: string): string {
  return dateFormat(locale, {}).format(timestamp);
}

/** Date and time, for the tooltip of a relative time. */
export function formatDateTime(timestamp: number, locale?: string): string {
  return dateFormat(locale, { dateStyle: 'full', timeStyle: 'short' }).format(timestamp);
}

/** A locale the runtime does not know falls back to its default instead of throwing. */
function dateFormat(locale: string | undefined, options: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  try {
    return new Intl.DateTimeFormat(locale, options);
  } catch {
    return new Intl.DateTimeFormat(undefined, options);
  }
}
