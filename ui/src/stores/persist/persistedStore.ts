import { createStore, type StoreApi } from 'zustand/vanilla';
import { persist, type PersistStorage } from 'zustand/middleware';
import type { Unsubscribe } from '../../bridge';
import { reportSwallowed } from '../../report';
import type { ChangeChannel, StoreEventName } from './changeChannel';
import { keepUnchangedFields } from './keepUnchanged';
import type { PageStorage } from './pageStorage';

// A page record that survives restarts: one local-storage entry holding
// {"state": …, "version": 0}, written whole and synchronously on every change
// and read synchronously when the store is made, so the first paint already
// shows it. zustand's persist middleware does exactly this; what it does not
// do is keep two windows in step, which `syncAcrossWindows` adds. A load or
// reload keeps the objects of the records that did not change, so selectors
// compared by identity or shallowly only wake for what changed.

/** Stored entries carry this version; an entry with another one is not applied. */
export const STORE_VERSION = 0;

export interface PersistedStore<S> extends StoreApi<S> {
  /** Replaces the record with the stored state merged over it; notifies listeners, emits nothing. */
  reload(): void;
  /** True while a reload is replacing the record. */
  isReloading(): boolean;
}

export interface PersistedStoreOptions<S> {
  key: string;
  storage: PageStorage;
  /** The part of the record that is stored; by default every field. */
  partialize?: (state: S) => unknown;
  /** Mends the record after the first load and every reload (`reloading` then true). */
  repair?: (state: S, load: { reloading: boolean }) => S;
}

type Setter<S> = (partial: Partial<S> | ((state: S) => Partial<S>)) => void;

export function createPersistedStore<S extends object>(
  initializer: (set: Setter<S>, get: () => S) => S,
  options: PersistedStoreOptions<S>,
): PersistedStore<S> {
  let reloading = false;
  const store = createStore<S>()(
    persist((set, get) => initializer(set, get), {
      name: options.key,
      version: STORE_VERSION,
      storage: jsonEntry(options.storage),
      partialize: options.partialize ?? ((state) => state),
      merge: (stored, current) => {
        const merged = mergeTopLevel(stored, current);
        const repaired = options.repair ? options.repair(merged, { reloading }) : merged;
        return keepUnchangedFields(current, repaired);
      },
      // Text that is not JSON leaves the record as it is; the next change
      // writes a sound entry over it.
      onRehydrateStorage: () => (_, failure) => {
        if (failure) reportSwallowed(`loading ${options.key}`, failure);
      },
    }),
  );

  return Object.assign(store, {
    reload() {
      reloading = true;
      try {
        // The storage is synchronous, so the whole rehydration has run when this returns.
        void store.persist.rehydrate();
      } finally {
        reloading = false;
      }
    },
    isReloading: () => reloading,
  });
}

/**
 * Stored fields replace the current ones whole; fields missing from storage
 * keep theirs. Anything but an object is ignored, and stored junk never
 * replaces one of the store's operations.
 */
function mergeTopLevel<S extends object>(stored: unknown, current: S): S {
  if (typeof stored !== 'object' || stored === null || Array.isArray(stored)) return { ...current };
  const merged = { ...current } as Record<string, unknown>;
  for (const [field, value] of Object.entries(stored)) {
    if (typeof merged[field] !== 'function') merged[field] = value;
  }
  return merged as S;
}

/** Text that is not JSON throws here; the middleware then leaves the record as it is. */
function jsonEntry(storage: PageStorage): PersistStorage<unknown> {
  return {
    getItem(key) {
      const text = storage.getItem(key);
      return text === null ? null : JSON.parse(text);
    },
    setItem: (key, entry) => storage.setItem(key, JSON.stringify(entry)),
    removeItem: () => {},
  };
}

/**
 * Keeps this window's copy of a store in step with the others': a change
 * made here announces itself on the store's event; the event (from any
 * window, this one included) and the storage notice (from the others) both
 * reload the store from storage, and a reload announces nothing, so the
 * windows never echo each other.
 */
export function syncAcrossWindows<S>(
  store: PersistedStore<S>,
  sync: { key: string; event: StoreEventName; storage: PageStorage; channel: ChangeChannel },
): Unsubscribe {
  const stops = [
    store.subscribe(() => {
      if (!store.isReloading()) sync.channel.emit(sync.event);
    }),
    sync.channel.listen(sync.event, () => store.reload()),
    sync.storage.watch(sync.key, () => store.reload()),
  ];
  return () => stops.forEach((stop) => stop());
}
