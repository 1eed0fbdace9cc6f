import { useStore } from 'zustand';
import { browserStorage } from '../persist/pageStorage';
import { createDictionaryStore, type DictionaryState } from './dictionaryStore';

export * from './dictionaryStore';
export * from './dictionaryFile';

export const dictionaryStore = createDictionaryStore(browserStorage());

export function useDictionary<T>(selector: (dictionary: DictionaryState) => T): T {
  return useStore(dictionaryStore, selector);
}
