import { createStore } from 'zustand/vanilla';
import { useSelection } from '../../../../stores/useSelection';

// Why the last connection test of a record failed, in the core's words, so
// the card can say more than "Failed". Like a running balance query it
// belongs to this page only: the record keeps just the status.

interface TestFailuresState {
  /** By provider record id. */
  byId: Readonly<Record<string, string>>;
}

export const testFailuresStore = createStore<TestFailuresState>()(() => ({ byId: {} }));

/** Records the reason of a failed test, or clears it (undefined) when a test passed or has no reason. */
export function setTestFailure(id: string, reason: string | undefined): void {
  testFailuresStore.setState((state) => {
    const { [id]: _previous, ...others } = state.byId;
    return { byId: reason === undefined || reason === '' ? others : { ...others, [id]: reason } };
  });
}

export function useTestFailure(id: string): string | undefined {
  return useSelection(testFailuresStore, (state) => state.byId[id]);
}
