import { ownerStorage } from '../persist/ownerStorage';
import { browserStorage } from '../persist/pageStorage';
import { useSelection } from '../useSelection';
import { createDictionaryStore, type DictionaryState } from './dictionaryList';

export * from './dictionaryList';

export const dictionaryStore = createDictionaryStore(ownerStorage(browserStorage()));

export function useDictionary<T>(selector: (dictionary: DictionaryState) => T): T {
  return useSelection(dictionaryStore, selector);
}
