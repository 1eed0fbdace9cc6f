import { browserStorage } from '../persist/pageStorage';
import { useSelection } from '../useSelection';
import { createSlowPatternsStore, type SlowPatternsState } from './slowPatterns';

export * from './slowPatterns';

export const slowPatternsStorage = browserStorage();
export const slowPatternsStore = createSlowPatternsStore(slowPatternsStorage);

export function useSlowPatterns<T>(selector: (state: SlowPatternsState) => T): T {
  return useSelection(slowPatternsStore, selector);
}
