import { useSelection } from '../useSelection';
import { browserStorage } from '../persist/pageStorage';
import { createStatsStore, type StatsState } from './statsStore';

export * from './statsStore';
export * from './figures';
export * from './calendar';

export const statsStore = createStatsStore(browserStorage());

export function useStats<T>(selector: (stats: StatsState) => T): T {
  return useSelection(statsStore, selector);
}
