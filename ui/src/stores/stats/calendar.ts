import type { Transcript } from '../../bridge';
import { countWords } from './figures';

// The activity calendar: one cell per local calendar day of a year, in week
// columns from Sunday to Saturday, like a contributions chart. Its texts
// are English in every display language.

export interface DayTotals {
  words: number;
  ms: number;
  count: number;
}

export interface CalendarDay {
  date: Date;
  /** False for the days before 1 January and after 31 December that fill the first and last weeks. */
  inYear: boolean;
  totals: DayTotals;
  /** 0 to 4: none, then quarters of the year's busiest day. */
  level: number;
}

export interface CalendarGrid {
  year: number;
  /** Week columns, Sunday first. */
  weeks: CalendarDay[][];
  /** For each month, the column that holds its 1st. */
  monthColumns: { month: string; week: number }[];
}

export const MONTH_ABBREVIATIONS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];
const WEEKDAYS = ['Sunday', 'Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday'];

const CELL_PX = 15;
const GAP_PX = 4;

const NO_ACTIVITY: Readonly<DayTotals> = Object.freeze({ words: 0, ms: 0, count: 0 });

/** The local calendar day of a moment, as "YYYY-MM-DD". */
export function dayKey(date: Date): string {
  const month = String(date.getMonth() + 1).padStart(2, '0');
  const day = String(date.getDate()).padStart(2, '0');
  return `${date.getFullYear()}-${month}-${day}`;
}

/**
 * Words, talk time and dictations of each local calendar day: the history's
 * transcripts added to the totals of the days the history let go of.
 */
export function dailyTotals(
  history: readonly Pick<Transcript, 'text' | 'durationMs' | 'timestamp'>[],
  earlierDays: Readonly<Record<string, DayTotals>> = {},
): Map<string, DayTotals> {
  const totals = new Map<string, DayTotals>(Object.entries(earlierDays).map(([day, kept]) => [day, { ...kept }]));
  for (const transcript of history) {
    const key = dayKey(new Date(transcript.timestamp));
    const day = totals.get(key) ?? { words: 0, ms: 0, count: 0 };
    day.words += countWords(transcript.text);
    day.ms += transcript.durationMs;
    day.count += 1;
    totals.set(key, day);
  }
  return totals;
}

export function activityLevel(words: number, busiestDayWords: number): number {
  if (words <= 0 || busiestDayWords <= 0) return 0;
  return Math.min(4, Math.ceil((words / busiestDayWords) * 4));
}

export function calendarGrid(year: number, totals: ReadonlyMap<string, DayTotals>): CalendarGrid {
  const firstDay = new Date(year, 0, 1);
  const lastDay = new Date(year, 11, 31);
  const days: CalendarDay[] = [];
  // Stepping by calendar date rather than by 24 hours keeps clear of daylight-saving days.
  for (let offset = -firstDay.getDay(); ; offset++) {
    const date = new Date(year, 0, 1 + offset);
    if (date > lastDay && date.getDay() === 0) break;
    const inYear = date.getFullYear() === year;
    days.push({ date, inYear, totals: (inYear && totals.get(dayKey(date))) || NO_ACTIVITY, level: 0 });
  }

  const busiest = Math.max(0, ...days.map((day) => day.totals.words));
  const weeks: CalendarDay[][] = [];
  for (let i = 0; i < days.length; i += 7) {
    weeks.push(days.slice(i, i + 7).map((day) => ({ ...day, level: activityLevel(day.totals.words, busiest) })));
  }

  const monthColumns = MONTH_ABBREVIATIONS.map((month, index) => ({
    month,
    week: Math.floor((dayOfYear(new Date(year, index, 1)) + firstDay.getDay()) / 7),
  }));
  return { year, weeks, monthColumns };
}

/** 0 for 1 January. */
function dayOfYear(date: Date): number {
  return Math.round((Date.UTC(date.getFullYear(), date.getMonth(), date.getDate()) - Date.UTC(date.getFullYear(), 0, 1)) / 86_400_000);
}

/** How many week columns fit side by side in `width` pixels; the rest wrap into further bands. */
export function weeksPerBand(width: number): number {
  return Math.max(1, Math.floor((width + GAP_PX) / (CELL_PX + GAP_PX)));
}

/** The week columns cut into bands of `perBand`. */
export function intoBands<T>(weeks: readonly T[], perBand: number): T[][] {
  const bands: T[][] = [];
  for (let i = 0; i < weeks.length; i += perBand) bands.push(weeks.slice(i, i + perBand));
  return bands;
}

/** "Monday, Jan 5". */
export function dayLabel(date: Date): string {
  return `${WEEKDAYS[date.getDay()]}, ${MONTH_ABBREVIATIONS[date.getMonth()]} ${date.getDate()}`;
}

/** Words per minute over a day's dictations; 0 without talk time. */
export function dayWpm(totals: Pick<DayTotals, 'words' | 'ms'>): number {
  return totals.ms === 0 ? 0 : Math.round(totals.words / (totals.ms / 60000));
}
