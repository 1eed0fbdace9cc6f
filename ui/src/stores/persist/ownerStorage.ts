import type { PageStorage } from './pageStorage';
import { currentWindowKind } from './windowKind';

// The lists mirrored to data files are changed in the main window only; the
// pill follows them. Its copy can lag behind (it takes the file as it was
// when it last read it), so it must never write that copy over the main
// window's entry in the shared local storage.

/** `storage` for the main window; for the pill, `storage` with its writes dropped. */
export function ownerStorage(storage: PageStorage, isOwner: () => boolean = () => currentWindowKind() === 'main'): PageStorage {
  return {
    getItem: (key) => storage.getItem(key),
    setItem: (key, value) => {
      if (isOwner()) storage.setItem(key, value);
    },
    watch: (key, onChange) => storage.watch(key, onChange),
  };
}
