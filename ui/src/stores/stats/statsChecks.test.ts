import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Transcript } from '../../bridge';
import { readDamagedCopy } from '../persist/damagedCopies';
import { memoryOrigin } from '../persist/pageStorage';
import { EMPTY_LIFETIME, STATS_KEY, createStatsStore, type StatsRecord } from './statsStore';

afterEach(() => vi.restoreAllMocks());

const NOW = new Date(2026, 5, 15, 12).getTime();

function transcript(id: string, patch: Record<string, unknown> = {}): Transcript {
  return { id, text: 'one two', providerId: 'local', model: 'small.en', durationMs: 2000, timestamp: NOW - 1000, ...patch };
}

const GOOD: StatsRecord = {
  history: [transcript('b', { audioPath: '/r/b.wav' }), transcript('a')],
  earlierDays: { '2026-01-02': { words: 40, ms: 60_000, count: 3 } },
  lifetime: { sessions: 5, words: 44, chars: 200, ms: 70_000, peakWpm: 90, firstAt: NOW - 9e9 },
};

function load(state: Record<string, unknown>) {
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  const origin = memoryOrigin();
  origin.entries.set(STATS_KEY, JSON.stringify({ state, version: 0 }));
  const store = createStatsStore(origin.window(), () => NOW);
  return { store, stats: store.getState(), copy: () => readDamagedCopy(origin.window(), STATS_KEY) };
}

describe('reading the statistics', () => {
  it.each<[string, Partial<Record<keyof StatsRecord, unknown>>, Partial<StatsRecord>]>([
    ['a history that is no list', { history: 'junk' }, { history: [] }],
    ['a history of null', { history: null }, { history: [] }],
    [
      'history entries of the wrong shape, dropped one by one',
      {
        history: [
          GOOD.history[0],
          null,
          'junk',
          7,
          transcript('no text', { text: null }),
          transcript('no duration', { durationMs: undefined }),
          transcript('time as text', { timestamp: '2026-06-01' }),
          transcript('bad file', { audioPath: 5 }),
          { ...transcript('x'), id: 12 },
          [],
          GOOD.history[1],
        ],
      },
      { history: GOOD.history },
    ],
    ['lifetime totals that are no record', { lifetime: 'junk' }, { lifetime: { ...EMPTY_LIFETIME } }],
    [
      'each lifetime total that fails, on its own',
      { lifetime: { ...GOOD.lifetime, sessions: 'many', peakWpm: null, firstAt: 'then' } },
      { lifetime: { ...GOOD.lifetime, sessions: 0, peakWpm: 0, firstAt: null } },
    ],
    ['day totals that are no record', { earlierDays: [1, 2] }, { earlierDays: {} }],
    [
      'day totals of the wrong shape, dropped one by one',
      {
        earlierDays: {
          ...GOOD.earlierDays,
          'last week': { words: 1, ms: 1, count: 1 },
          '2026-01-03': { words: 'a few', ms: 1, count: 1 },
          '2026-01-04': null,
        },
      },
      { earlierDays: GOOD.earlierDays },
    ],
  ])('mends %s and keeps the rest', (_, damage, repaired) => {
    const { stats, copy } = load({ ...GOOD, ...damage });
    expect({ history: stats.history, earlierDays: stats.earlierDays, lifetime: stats.lifetime }).toEqual({ ...GOOD, ...repaired });
    expect(copy()?.fields).toEqual(Object.keys(damage));
  });

  it('reads a record an older version wrote, without day totals, as it stands', () => {
    const { stats, copy } = load({ history: GOOD.history, lifetime: GOOD.lifetime });
    expect(stats).toMatchObject({ history: GOOD.history, earlierDays: {}, lifetime: GOOD.lifetime });
    expect(copy()).toBeNull();
  });

  it('records the next transcript after a corrupt history was read', () => {
    const { store } = load({ history: [null, GOOD.history[0]], lifetime: GOOD.lifetime });
    store.getState().record(transcript('c', { timestamp: NOW }));
    expect(store.getState().history.map((kept) => kept.id)).toEqual(['c', 'b']);
    expect(store.getState().lifetime.sessions).toBe(6);
  });
});
