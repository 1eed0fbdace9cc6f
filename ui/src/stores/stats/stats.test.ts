import { describe, expect, it } from 'vitest';
import type { Transcript } from '../../bridge';
import { memoryOrigin } from '../persist/pageStorage';
import { calendarGrid, dailyTotals, dayLabel, dayWpm, weeksPerBand } from './calendar';
import { averageWpm, compactNumber, countWords, nextWordMilestone, speedGaugeMax, talkTime } from './figures';
import { HISTORY_BUDGET_CHARS, HISTORY_CAP, HISTORY_MAX_AGE_MS, createStatsStore } from './statsStore';

const NOW = new Date(2026, 5, 15, 12).getTime();

function transcript(id: string, text: string, durationMs: number, timestamp = NOW): Transcript {
  return { id, text, durationMs, timestamp, providerId: 'local', model: 'small.en' };
}

function statsStore(clock = () => NOW) {
  return createStatsStore(memoryOrigin().window(), clock);
}

describe('recording transcripts', () => {
  it('counts a transcript under a second without giving it a speed', () => {
    const store = statsStore();
    store.getState().record(transcript('1', ' two  words\n', 900));
    store.getState().record(transcript('2', 'one two three four five six', 60_000));
    const { lifetime } = store.getState();
    expect(lifetime).toEqual({ sessions: 2, words: 8, chars: 39, ms: 60_900, peakWpm: 6, firstAt: NOW });
    // The short one's duration still counts towards the average.
    expect(averageWpm(lifetime)).toBeCloseTo(8 / (60_900 / 60_000));
  });

  it('ignores a transcript it already holds', () => {
    const store = statsStore();
    store.getState().record(transcript('1', 'hello', 2000));
    const before = store.getState();
    store.getState().record(transcript('1', 'hello again', 2000));
    expect(store.getState()).toBe(before);
  });

  it('lets transcripts older than 400 days leave the history, never the totals', () => {
    const store = statsStore();
    const stale = transcript('stale', 'x', 1000, NOW - HISTORY_MAX_AGE_MS - 1);
    const recent = transcript('recent', 'y', 1000, NOW - HISTORY_MAX_AGE_MS);
    const lifetime = { sessions: 2, words: 2, chars: 2, ms: 2000, peakWpm: 60, firstAt: stale.timestamp };
    store.setState({ history: [recent, stale], lifetime });

    store.getState().record(transcript('new', 'one two three', 1000));

    expect(store.getState().history.map((kept) => kept.id)).toEqual(['new', 'recent']);
    expect(store.getState().lifetime).toEqual({ ...lifetime, sessions: 3, words: 5, chars: 15, ms: 3000, peakWpm: 180 });
  });

  it('lets the oldest leave a full history for the day totals, so the calendar still counts it', () => {
    const store = statsStore();
    const day = (i: number) => new Date(2026, 5, 14, 12, 0, 0, -i).getTime();
    store.setState({ history: Array.from({ length: HISTORY_CAP }, (_, i) => transcript(`t${i}`, 'a b', 1000, day(i))) });
    store.getState().record(transcript('new', 'c', 1000));
    const { history, earlierDays } = store.getState();
    expect([history.length, history[0].id, history.at(-1)!.id]).toEqual([HISTORY_CAP, 'new', `t${HISTORY_CAP - 2}`]);
    expect(earlierDays).toEqual({ '2026-06-14': { words: 2, ms: 1000, count: 1 } });
    expect(dailyTotals(history, earlierDays).get('2026-06-14')).toEqual({ words: 2 * HISTORY_CAP, ms: 1000 * HISTORY_CAP, count: HISTORY_CAP });
  });

  it('keeps the stored history within its budget however long the dictations', () => {
    const store = statsStore();
    const long = 'word '.repeat(500);
    const older = Array.from({ length: 600 }, (_, i) => transcript(`t${i}`, long, 60_000, NOW - 1000 * (i + 1)));
    store.setState({ history: older });
    store.getState().record(transcript('new', long, 60_000));

    const { history, earlierDays, lifetime } = store.getState();
    expect(JSON.stringify(history).length).toBeLessThanOrEqual(HISTORY_BUDGET_CHARS);
    expect(history[0].id).toBe('new');
    // Nothing is lost from the calendar's day, nor from the totals.
    expect(dailyTotals(history, earlierDays).get('2026-06-15')).toEqual({ words: 601 * 500, ms: 601 * 60_000, count: 601 });
    expect(lifetime.sessions).toBe(1);
  });

  it('lets day totals older than 400 days go, and clears them with the rest', () => {
    const store = statsStore();
    const days = { '2025-05-10': { words: 5, ms: 1000, count: 1 }, '2025-05-11': { words: 7, ms: 1000, count: 1 } };
    store.setState({ earlierDays: days });
    // 400 days before 15 June 2026 is 11 May 2025.
    store.getState().record(transcript('new', 'x', 1000));
    expect(store.getState().earlierDays).toEqual({ '2025-05-11': days['2025-05-11'] });
    store.getState().clear();
    expect(store.getState().earlierDays).toEqual({});
  });

  it('clears history and totals', () => {
    const store = statsStore();
    store.getState().record(transcript('1', 'hello', 2000));
    store.getState().clear();
    expect(store.getState()).toMatchObject({
      history: [],
      lifetime: { sessions: 0, words: 0, chars: 0, ms: 0, peakWpm: 0, firstAt: null },
    });
  });
});

describe('figures', () => {
  it.each([
    [59_400, '59s'],
    [61_000, '1m'],
    [90_000, '1.5m'],
    [754_000, '13m'],
    [3_660_000, '1h 1m'],
    [7_176_000, '2h 0m'],
  ])('talk time of %i ms reads %s', (ms, text) => {
    expect(talkTime(ms)).toBe(text);
  });

  it.each([
    [999, '999'],
    [1000, '1k'],
    [1250, '1.3k'],
    [99_940, '99.9k'],
    [123_456, '123k'],
    [1_000_000, '1M'],
    [2_345_678, '2.3M'],
  ])('compact form of %i is %s', (value, text) => {
    expect(compactNumber(value)).toBe(text);
  });

  it.each([
    [0, 100],
    [100, 250],
    [99_999, 100_000],
    [100_000, 200_000],
    [250_001, 300_000],
  ])('the words gauge for %i words tops out at %i', (words, max) => {
    expect(nextWordMilestone(words)).toBe(max);
  });

  it.each([
    [0, 0, 200],
    [150, 201, 220],
    [240, 30, 240],
  ])('the speed gauges for %i and %i top out at %i', (average, peak, max) => {
    expect(speedGaugeMax(average, peak)).toBe(max);
  });

  it('counts words between runs of white space', () => {
    expect([countWords(''), countWords('  \n '), countWords(' a\tb\n\nc ')]).toEqual([0, 0, 3]);
  });
});

describe('the activity calendar', () => {
  it('draws a year without dictation as level-0 week columns from Sunday to Saturday', () => {
    const grid = calendarGrid(2026, dailyTotals([]));
    // 1 January 2026 is a Thursday, 31 December a Thursday; 1 February and 1 March are Sundays.
    expect(grid.weeks).toHaveLength(53);
    expect(grid.weeks.every((week) => week.length === 7)).toBe(true);
    expect(grid.weeks[0].map((day) => day.inYear)).toEqual([false, false, false, false, true, true, true]);
    expect(grid.weeks.flat().every((day) => day.level === 0)).toBe(true);
    expect(grid.monthColumns.slice(0, 3)).toEqual([
      { month: 'Jan', week: 0 },
      { month: 'Feb', week: 5 },
      { month: 'Mar', week: 9 },
    ]);
  });

  it('sets levels by quarters of the busiest day of the year', () => {
    const at = (month: number, day: number) => new Date(2026, month, day, 9).getTime();
    const words = (n: number) => Array(n).fill('w').join(' ');
    const totals = dailyTotals([
      transcript('a', words(100), 60_000, at(2, 1)),
      transcript('b', words(26), 30_000, at(2, 2)),
      transcript('c', words(25), 30_000, at(2, 3)),
      transcript('d', words(25), 30_000, at(2, 3)),
      transcript('e', '', 5000, at(2, 4)),
      transcript('f', words(500), 60_000, new Date(2025, 2, 1).getTime()),
    ]);
    const days = calendarGrid(2026, totals).weeks.flat().filter((day) => day.inYear);
    const levelOn = (month: number, day: number) =>
      days.find((cell) => cell.date.getMonth() === month && cell.date.getDate() === day)!.level;
    expect([levelOn(2, 1), levelOn(2, 2), levelOn(2, 3), levelOn(2, 4), levelOn(2, 5)]).toEqual([4, 2, 2, 0, 0]);
    expect(totals.get('2026-03-03')).toEqual({ words: 50, ms: 60_000, count: 2 });
    expect(dayWpm(totals.get('2026-03-03')!)).toBe(50);
  });

  it('labels days and fits week columns to the width', () => {
    expect(dayLabel(new Date(2026, 0, 5))).toBe('Monday, Jan 5');
    expect([weeksPerBand(0), weeksPerBand(15), weeksPerBand(34), weeksPerBand(1000)]).toEqual([1, 1, 2, 52]);
  });
});
