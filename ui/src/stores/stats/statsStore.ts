import type { Transcript } from '../../bridge';
import type { PageStorage } from '../persist/pageStorage';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';
import { countWords, transcriptWpm } from './figures';

export const STATS_KEY = 'borvanta-voice-stats';
export const STATS_EVENT = 'bv:stats-changed';

export const HISTORY_CAP = 2000;
export const HISTORY_MAX_AGE_MS = 400 * 24 * 60 * 60 * 1000;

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

export interface StatsState {
  /** Newest first. */
  history: Transcript[];
  lifetime: LifetimeTotals;
  record(transcript: Transcript): void;
  clear(): void;
}

export const EMPTY_LIFETIME: Readonly<LifetimeTotals> = Object.freeze({
  sessions: 0,
  words: 0,
  chars: 0,
  ms: 0,
  peakWpm: 0,
  firstAt: null,
});

export function createStatsStore(storage: PageStorage, clock: () => number = Date.now): PersistedStore<StatsState> {
  return createPersistedStore<StatsState>(
    (set, get) => ({
      history: [],
      lifetime: { ...EMPTY_LIFETIME },
      record(transcript) {
        const { history, lifetime } = get();
        if (history.some((kept) => kept.id === transcript.id)) return;
        const words = countWords(transcript.text);
        const oldest = clock() - HISTORY_MAX_AGE_MS;
        set({
          history: [transcript, ...history].filter((kept) => kept.timestamp >= oldest).slice(0, HISTORY_CAP),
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
        set({ history: [], lifetime: { ...EMPTY_LIFETIME } });
      },
    }),
    { key: STATS_KEY, storage },
  );
}
