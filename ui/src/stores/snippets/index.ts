import { ownerStorage } from '../persist/ownerStorage';
import { browserStorage } from '../persist/pageStorage';
import { useSelection } from '../useSelection';
import { createSnippetsStore, type SnippetsState } from './snippetsList';

export * from './snippetsList';

export const snippetsStore = createSnippetsStore(ownerStorage(browserStorage()));

export function useSnippets<T>(selector: (snippets: SnippetsState) => T): T {
  return useSelection(snippetsStore, selector);
}
