import { useStore } from 'zustand';
import { browserStorage } from '../persist/pageStorage';
import { createProvidersStore, type ProvidersState } from './providersStore';

export * from './catalogue';
export * from './providerRecord';
export * from './providersStore';
export * from './providersFile';

export const providersStore = createProvidersStore(browserStorage());

export function useProviders<T>(selector: (providers: ProvidersState) => T): T {
  return useStore(providersStore, selector);
}
