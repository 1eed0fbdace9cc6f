import { afterEach, describe, expect, it, vi } from 'vitest';
import { readDamagedCopy } from '../persist/damagedCopies';
import { memoryOrigin } from '../persist/pageStorage';
import { SETTINGS_KEY, createSettingsStore } from '../settings/settingsStore';
import { STATS_KEY, createStatsStore } from '../stats/statsStore';
import { startStorageNotices } from './storageNotices';

afterEach(() => vi.restoreAllMocks());

function mainWindow(origin: ReturnType<typeof memoryOrigin>) {
  const refusals = new Set<() => void>();
  const notices = startStorageNotices({
    storage: origin.window(),
    keys: { settings: SETTINGS_KEY, stats: STATS_KEY },
    onRefusedWrite: (handler) => {
      refusals.add(handler);
      return () => refusals.delete(handler);
    },
  });
  return { notices, refuse: () => refusals.forEach((handler) => handler()) };
}

function damaged(origin: ReturnType<typeof memoryOrigin>) {
  origin.entries.set(SETTINGS_KEY, JSON.stringify({ state: { appFontSize: 200 }, version: 0 }));
  origin.entries.set(STATS_KEY, JSON.stringify({ state: { history: 'junk' }, version: 0 }));
}

describe('the storage notice', () => {
  it('tells of damage the other window found first, until closed, and not again at the next start', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const origin = memoryOrigin();
    damaged(origin);
    // The pill's page loads first.
    createSettingsStore(origin.window());
    createStatsStore(origin.window());

    createSettingsStore(origin.window());
    const { notices } = mainWindow(origin);
    expect(notices.getState().repaired).toEqual(['settings', 'stats']);

    notices.dismiss();
    expect(notices.getState().repaired).toEqual([]);
    expect(readDamagedCopy(origin.window(), STATS_KEY)).toMatchObject({ raw: expect.stringContaining('junk'), told: true });

    // Nothing was changed since, so the stored entries are still the damaged ones.
    createSettingsStore(origin.window());
    createStatsStore(origin.window());
    expect(mainWindow(origin).notices.getState().repaired).toEqual([]);
  });

  it('tells of damage found after the start, in either window', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const origin = memoryOrigin();
    const { notices } = mainWindow(origin);
    expect(notices.getState().repaired).toEqual([]);
    damaged(origin);
    createStatsStore(origin.window());
    expect(notices.getState().repaired).toEqual(['stats']);
  });

  it('tells of a refused write once a session', () => {
    const { notices, refuse } = mainWindow(memoryOrigin());
    refuse();
    expect(notices.getState().refused).toBe(true);
    notices.dismiss();
    refuse();
    expect(notices.getState().refused).toBe(false);
  });
});
