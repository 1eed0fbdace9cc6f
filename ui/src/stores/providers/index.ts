import { ownerStorage } from '../persist/ownerStorage';
import { browserStorage } from '../persist/pageStorage';
import { useSelection } from '../useSelection';
import { balanceQueryOf, createBalanceQueriesStore, type BalanceQuery } from './balanceQueries';
import { createProvidersStore, type ProvidersState } from './providersStore';

export * from './catalogue';
export * from './providerRecord';
export * from './providersStore';
export * from './providersFile';
export * from './balanceQueries';

export const providersStore = createProvidersStore(ownerStorage(browserStorage()));

/** This page's balance queries, by provider record id; not persisted. */
export const balanceQueriesStore = createBalanceQueriesStore();

export function useProviders<T>(selector: (providers: ProvidersState) => T): T {
  return useSelection(providersStore, selector);
}

export function useBalanceQuery(id: string): BalanceQuery {
  return useSelection(balanceQueriesStore, (state) => balanceQueryOf(state, id));
}
