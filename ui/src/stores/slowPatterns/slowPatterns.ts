import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Unsubscribe } from '../../bridge';
import { reportSwallowed } from '../../report';
import type { PageStorage } from '../persist/pageStorage';

// Dictionary entries whose pattern ran over its time budget in a dictation
// and was left out. The pill, which runs the dictation, records them; the
// Dictionary tab flags them; later dictations leave them out from the start
// instead of waiting for them again. An entry counts as the same only while
// its pattern is unchanged: an edited pattern gets another chance.

export const SLOW_PATTERNS_KEY = 'borvanta-voice-slow-patterns';

export interface SlowPattern {
  id: string;
  from: string;
}

export interface SlowPatternsState {
  slow: readonly SlowPattern[];
}

export type SlowPatternsStore = StoreApi<SlowPatternsState>;

function read(storage: PageStorage): SlowPattern[] {
  const text = storage.getItem(SLOW_PATTERNS_KEY);
  if (text === null) return [];
  try {
    const parsed: unknown = JSON.parse(text);
    return Array.isArray(parsed)
      ? parsed.filter(
          (p: Partial<SlowPattern> | null): p is SlowPattern => typeof p?.id === 'string' && typeof p?.from === 'string',
        )
      : [];
  } catch (failure) {
    reportSwallowed(`reading ${SLOW_PATTERNS_KEY}`, failure);
    return [];
  }
}

export function createSlowPatternsStore(storage: PageStorage): SlowPatternsStore & { follow(): Unsubscribe } {
  const store = createStore<SlowPatternsState>()(() => ({ slow: read(storage) }));
  return Object.assign(store, {
    // The other window's records reach this one through the storage notice.
    follow: () => storage.watch(SLOW_PATTERNS_KEY, () => store.setState({ slow: read(storage) })),
  });
}

export function isSlow(slow: readonly SlowPattern[], entry: SlowPattern): boolean {
  return slow.some((pattern) => pattern.id === entry.id && pattern.from === entry.from);
}

/** Records `entries` as slow, keeping only records of entries that still exist as they were. */
export function recordSlow(
  store: SlowPatternsStore,
  storage: PageStorage,
  entries: readonly SlowPattern[],
  existing: readonly SlowPattern[],
): void {
  const kept = store.getState().slow.filter((pattern) => isSlow(existing, pattern));
  const added = entries.filter((entry) => !isSlow(kept, entry)).map(({ id, from }) => ({ id, from }));
  const slow = [...kept, ...added];
  store.setState({ slow });
  storage.setItem(SLOW_PATTERNS_KEY, JSON.stringify(slow));
}
