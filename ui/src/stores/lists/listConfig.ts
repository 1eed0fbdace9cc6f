import type { DataFile } from '../../bridge';
import type { StoreEventName } from '../persist/changeChannel';

/** What every element of a list store has: the store makes both. */
export interface ListItem {
  id: string;
  createdAt: number;
}

/** An item as the page gives it to be added: the store adds `id` and `createdAt`. */
export type NewItem<T extends ListItem> = Omit<T, 'id' | 'createdAt'>;
/** A change to an item; `id` and `createdAt` never change. */
export type ItemPatch<T extends ListItem> = Partial<NewItem<T>>;

/**
 * One user-edited list of the pages (the dictionary, the snippets): where it
 * is stored, the event that keeps the windows in step, the data file it is
 * mirrored to, and how a hand-edited file element becomes an item.
 */
export interface ListConfig<T extends ListItem, F extends string> {
  /** The local-storage key, "borvanta-voice-" and the list's subject. */
  key: string;
  event: StoreEventName;
  /** The store field holding the items; the data file's list member has the same name. */
  field: F;
  file: {
    name: DataFile;
    version: number;
    /** How long the main window waits after the last change before writing the file. */
    writeDelayMs: number;
    /** An item's members, in the order the file lists them. */
    members: readonly (keyof T & string)[];
    /**
     * The item's own fields read from one file element, or null when the
     * element cannot be used and is dropped. `id` and `createdAt` are read
     * alike for every list, by the caller.
     */
    readElement(element: Record<string, unknown>): NewItem<T> | null;
  };
}

/** Spells out a config with its item type given and its names inferred. */
export function defineList<T extends ListItem>() {
  return <F extends string>(config: ListConfig<T, F>) => config;
}
