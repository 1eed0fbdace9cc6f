import { useStore } from 'zustand';
import { browserStorage } from '../persist/pageStorage';
import { createSnippetsStore, type SnippetsState } from './snippetsStore';

export * from './snippetsStore';
export * from './snippetsFile';

export const snippetsStore = createSnippetsStore(browserStorage());

export function useSnippets<T>(selector: (snippets: SnippetsState) => T): T {
  return useStore(snippetsStore, selector);
}
