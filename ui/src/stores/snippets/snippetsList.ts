import { isNonBlankText } from '../persist/dataFile';
import type { PageStorage } from '../persist/pageStorage';
import { defineList, type ItemPatch, type NewItem } from '../lists/listConfig';
import { listFile } from '../lists/listFile';
import { createListStore, type ListState } from '../lists/listStore';

// The snippets: spoken triggers expanded into saved text, kept as a list
// store and mirrored to snippets.json.

export const SNIPPETS_KEY = 'borvanta-voice-snippets';
export const SNIPPETS_EVENT = 'bv:snippets-changed';
export const SNIPPETS_FILE_VERSION = 1;
export const SNIPPETS_WRITE_DELAY_MS = 250;

/** Limits of the Snippets tab's fields. */
export const TRIGGER_MAX = 60;
export const EXPANSION_MAX = 4000;

export interface Snippet {
  id: string;
  /** The phrase the user says; never blank. */
  trigger: string;
  /** What replaces it. */
  expansion: string;
  enabled: boolean;
  createdAt: number;
}

export const SNIPPETS_LIST = defineList<Snippet>()({
  key: SNIPPETS_KEY,
  event: SNIPPETS_EVENT,
  field: 'snippets',
  file: {
    name: 'snippets',
    version: SNIPPETS_FILE_VERSION,
    writeDelayMs: SNIPPETS_WRITE_DELAY_MS,
    members: ['id', 'trigger', 'expansion', 'enabled', 'createdAt'],
    readElement: (element) =>
      // The trigger is kept as written, like a dictionary entry's `from`.
      isNonBlankText(element.trigger)
        ? {
            trigger: element.trigger,
            expansion: typeof element.expansion === 'string' ? element.expansion : '',
            enabled: element.enabled !== false,
          }
        : null,
  },
});

/** `snippets` in the order made, with `add`, `update` and `remove`. */
export type SnippetsState = ListState<Snippet, 'snippets'>;
export type NewSnippet = NewItem<Snippet>;
export type SnippetPatch = ItemPatch<Snippet>;

export function createSnippetsStore(storage: PageStorage, clock?: () => number) {
  return createListStore(SNIPPETS_LIST, storage, clock);
}

export const { serialise: serialiseSnippetsFile, normalise: normaliseSnippetsFile } = listFile(SNIPPETS_LIST);
