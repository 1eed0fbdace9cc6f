import type { Unsubscribe } from '../../bridge';
import { reportSwallowed } from '../../report';

/**
 * The page's local storage as the stores need it: whole-entry reads and
 * writes, and a notice when another window of the origin changed an entry.
 * Tests pass an in-memory origin instead of the browser's.
 */
export interface PageStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
  /** Calls `onChange` when another window changes `key`; never for this window's own writes. */
  watch(key: string, onChange: () => void): Unsubscribe;
}

const refusalListeners = new Set<(key: string) => void>();

/** Calls `listener` with the key of every write this page's storage refuses. */
export function onRefusedWrite(listener: (key: string) => void): Unsubscribe {
  refusalListeners.add(listener);
  return () => refusalListeners.delete(listener);
}

/**
 * The browser's local storage. When it cannot be reached (a sandboxed frame,
 * a test without a DOM) the stores still work, kept in memory for this page.
 * A write the engine refuses (storage full) is logged and reported to the
 * listeners of `onRefusedWrite`: the store keeps its value for this session
 * and the next change tries again.
 */
export function browserStorage(): PageStorage {
  const local = reachableLocalStorage();
  if (!local) return memoryOrigin().window();
  return {
    getItem: (key) => local.getItem(key),
    setItem(key, value) {
      try {
        local.setItem(key, value);
      } catch (failure) {
        reportSwallowed(`storing ${key}`, failure);
        for (const listener of [...refusalListeners]) listener(key);
      }
    },
    watch(key, onChange) {
      const listener = (event: StorageEvent) => {
        if (event.key === key && event.storageArea === local) onChange();
      };
      window.addEventListener('storage', listener);
      return () => window.removeEventListener('storage', listener);
    },
  };
}

function reachableLocalStorage(): Storage | undefined {
  try {
    return typeof window === 'undefined' ? undefined : (window.localStorage ?? undefined);
  } catch (failure) {
    reportSwallowed('opening local storage', failure);
    return undefined;
  }
}

/** Several windows' views of one in-memory storage, notifying each other as browsers do. */
export interface MemoryOrigin {
  window(): PageStorage;
  /** The raw entries, for tests that look at or plant stored text. */
  entries: Map<string, string>;
}

export function memoryOrigin(): MemoryOrigin {
  const entries = new Map<string, string>();
  const watchers = new Set<{ view: PageStorage; key: string; onChange: () => void }>();
  return {
    entries,
    window() {
      const view: PageStorage = {
        getItem: (key) => entries.get(key) ?? null,
        setItem(key, value) {
          entries.set(key, value);
          for (const watcher of [...watchers]) {
            if (watcher.view !== view && watcher.key === key) watcher.onChange();
          }
        },
        watch(key, onChange) {
          const watcher = { view, key, onChange };
          watchers.add(watcher);
          return () => watchers.delete(watcher);
        },
      };
      return view;
    },
  };
}
