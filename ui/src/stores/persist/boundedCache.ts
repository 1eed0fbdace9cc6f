import type { PageStorage } from './pageStorage';

// Local storage is only a cache for the lists mirrored to data files: it
// lets the first paint show the list before the file is read. The origin's
// storage is small (a few megabytes) and shared with the settings and the
// statistics, so a long list is not cached at all: it would crowd them out,
// and the file holds it anyway.

/** The longest entry, in characters, a list keeps in local storage. */
export const MAX_CACHED_CHARS = 512 * 1024;

/** `storage`, with any entry above `MAX_CACHED_CHARS` replaced by `standIn`. */
export function boundedCache(storage: PageStorage, standIn: string): PageStorage {
  return {
    getItem: (key) => storage.getItem(key),
    setItem: (key, value) => storage.setItem(key, value.length > MAX_CACHED_CHARS ? standIn : value),
    watch: (key, onChange) => storage.watch(key, onChange),
  };
}
