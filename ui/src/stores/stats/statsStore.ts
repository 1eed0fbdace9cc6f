import type { Transcript } from '../../bridge';
import { keepDamagedCopy } from '../persist/damagedCopies';
import type { PageStorage } from '../persist/pageStorage';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';
import { countWords, transcriptWpm } from './figures';
import { boundHistory } from './historyBounds';
import { checkStats } from './statsChecks';
import { EMPTY_LIFETIME, type StatsRecord } from './statsRecord';

export * from './statsRecord';
export { HISTORY_BUDGET_CHARS, HISTORY_CAP, HISTORY_MAX_AGE_MS, type DayTotalsByDay } from './historyBounds';

export const STATS_KEY = 'borvanta-voice-stats';
export const STATS_EVENT = 'bv:stats-changed';

export interface StatsState extends StatsRecord {
  record(transcript: Transcript): void;
  clear(): void;
}

export function createStatsStore(storage: PageStorage, clock: () => number = Date.now): PersistedStore<StatsState> {
  return createPersistedStore<StatsState>(
    (set, get) => ({
      history: [],
      earlierDays: {},
      lifetime: { ...EMPTY_LIFETIME },
      record(transcript) {
        const { history, earlierDays, lifetime } = get();
        if (history.some((kept) => kept.id === transcript.id)) return;
        const words = countWords(transcript.text);
        set({
          ...boundHistory([transcript, ...history], earlierDays, clock()),
          lifetime: {
            sessions: lifetime.sessions + 1,
            words: lifetime.words + words,
            chars: lifetime.chars + transcript.text.length,
            ms: lifetime.ms + transcript.durationMs,
            peakWpm: Math.max(lifetime.peakWpm, transcriptWpm(words, transcript.durationMs)),
            firstAt: lifetime.firstAt ?? transcript.timestamp,
          },
        });
      },
      clear() {
        set({ history: [], earlierDays: {}, lifetime: { ...EMPTY_LIFETIME } });
      },
    }),
    {
      key: STATS_KEY,
      storage,
      check: checkStats,
      onDamage: (damage) => keepDamagedCopy(storage, damage, clock()),
    },
  );
}
