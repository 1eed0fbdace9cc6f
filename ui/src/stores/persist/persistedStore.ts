import { createStore, type StoreApi } from 'zustand/vanilla';
import { persist, type PersistStorage } from 'zustand/middleware';
import type { Unsubscribe } from '../../bridge';
import { reportSwallowed } from '../../report';
import type { ChangeChannel, StoreEventName } from './changeChannel';
import { isPlainRecord, type CheckedRecord } from './fieldChecks';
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
  /** Checks the record read from storage field by field, the first load and every reload. */
  check?: (state: S) => CheckedRecord<S>;
  /** Mends the record after the check (`reloading` true on a reload). */
  repair?: (state: S, load: { reloading: boolean }) => S;
  /** Told when a read found the stored entry damaged, with the entry's text as it was found. */
  onDamage?: (damage: StoredDamage) => void;
}

/** An entry a read could not use as it stood. */
export interface StoredDamage {
  key: string;
  /** The entry's text, as found. */
  raw: string;
  /** The fields set back to their defaults; empty when nothing of the entry could be used. */
  fields: string[];
}

type Setter<S> = (partial: Partial<S> | ((state: S) => Partial<S>)) => void;

export function createPersistedStore<S extends object>(
  initializer: (set: Setter<S>, get: () => S) => S,
  options: PersistedStoreOptions<S>,
): PersistedStore<S> {
  let reloading = false;
  const entry = jsonEntry(options.storage);
  const store = createStore<S>()(
    persist((set, get) => initializer(set, get), {
      name: options.key,
      version: STORE_VERSION,
      storage: entry,
      partialize: options.partialize ?? ((state) => state),
      merge: (stored, current) => {
        const merged = mergeTopLevel(stored, current);
        const { record, repaired } = options.check ? options.check(merged) : { record: merged, repaired: [] };
        const read = entry.lastRead();
        if (read && (read.unusable || repaired.length > 0)) {
          options.onDamage?.({ key: options.key, raw: read.raw, fields: read.unusable ? [] : repaired });
        }
        const mended = options.repair ? options.repair(record, { reloading }) : record;
        return keepUnchangedFields(current, mended);
      },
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

interface EntryRead {
  raw: string;
  /** True when nothing of the entry can be used: not JSON, or no record in it. */
  unusable: boolean;
}

/**
 * The store's entry as JSON. Text that is not JSON reads as no entry, so the
 * record keeps its defaults and the next change writes a sound entry over it;
 * the last text read stays at hand to be kept when it was damaged.
 */
function jsonEntry(storage: PageStorage): PersistStorage<unknown> & { lastRead(): EntryRead | null } {
  let last: EntryRead | null = null;
  return {
    getItem(key) {
      const raw = storage.getItem(key);
      last = null;
      if (raw === null) return null;
      let parsed: unknown;
      try {
        parsed = JSON.parse(raw);
      } catch {
        last = { raw, unusable: true };
        return null;
      }
      last = { raw, unusable: !holdsRecord(parsed) };
      return parsed as ReturnType<PersistStorage<unknown>['getItem']>;
    },
    setItem: (key, value) => storage.setItem(key, JSON.stringify(value)),
    removeItem: () => {},
    lastRead: () => last,
  };
}

/** An entry of another version is left alone, not damaged: that version may still read it. */
function holdsRecord(parsed: unknown): boolean {
  if (!isPlainRecord(parsed)) return false;
  if (typeof parsed.version === 'number' && parsed.version !== STORE_VERSION) return true;
  return isPlainRecord(parsed.state);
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
