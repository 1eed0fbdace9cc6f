import { createStore, type StoreApi } from 'zustand/vanilla';

// What this page knows about the balance queries it is running: never stored
// and never shared with the other window. It lives apart from the provider
// records because those are reloaded from storage whenever any window
// changes them, the page's own changes included, and a reload must not stop
// a spinner or hide the message of a query that failed.

/** A provider record's balance query, as this page sees it. */
export interface BalanceQuery {
  /** A query is running. */
  balanceRefreshing: boolean;
  /** The message of the last failed query. */
  balanceError?: string;
}

/** A record no query was run for: nothing running, no message. */
export const NO_BALANCE_QUERY: Readonly<BalanceQuery> = Object.freeze({ balanceRefreshing: false });

export interface BalanceQueriesState {
  /** By provider record id. */
  byId: Readonly<Record<string, BalanceQuery>>;
  /** A query starts: running, the previous message cleared. */
  startBalanceRefresh(id: string): void;
  /** The query ended, with the message it failed with, if it failed. */
  finishBalanceRefresh(id: string, error?: string): void;
}

export function createBalanceQueriesStore(): StoreApi<BalanceQueriesState> {
  return createStore<BalanceQueriesState>()((set) => {
    const put = (id: string, query: BalanceQuery) => set((state) => ({ byId: { ...state.byId, [id]: query } }));
    return {
      byId: {},
      startBalanceRefresh: (id) => put(id, { balanceRefreshing: true }),
      finishBalanceRefresh: (id, error) =>
        put(id, error === undefined ? { balanceRefreshing: false } : { balanceRefreshing: false, balanceError: error }),
    };
  });
}

/** The record's query, or `NO_BALANCE_QUERY` (always the same object) when none was run. */
export function balanceQueryOf(state: Pick<BalanceQueriesState, 'byId'>, id: string): BalanceQuery {
  return state.byId[id] ?? NO_BALANCE_QUERY;
}
