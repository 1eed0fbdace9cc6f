import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Unsubscribe } from '../../bridge';
import { damagedCopyKey, markDamageTold, onDamagedCopyKept, readDamagedCopy } from '../persist/damagedCopies';
import type { PageStorage } from '../persist/pageStorage';

// What the main window has to tell the user about the page's storage: that
// a stored record was damaged and mended on reading, and that a write was
// refused. The damage notice shows until the user closes it, once per
// damaged entry, whichever window found it; the refusal shows once a session.

export type RepairedRecord = 'settings' | 'stats';

export interface StorageNotices {
  /** Records mended on reading that the user has not been told about. */
  repaired: RepairedRecord[];
  /** A write was refused since the start, and the user has not closed that notice. */
  refused: boolean;
}

export interface StorageNoticeSources {
  storage: PageStorage;
  /** The storage key of each record whose damage is told. */
  keys: Readonly<Record<RepairedRecord, string>>;
  /** Calls back whenever a window's write was refused. */
  onRefusedWrite(handler: () => void): Unsubscribe;
}

export interface StorageNoticesStore extends StoreApi<StorageNotices> {
  /** The user closed the notice: each damage it told of counts as told, in every window. */
  dismiss(): void;
  stop: Unsubscribe;
}

export function startStorageNotices(sources: StorageNoticeSources): StorageNoticesStore {
  const records = Object.keys(sources.keys) as RepairedRecord[];
  const untold = () =>
    records.filter((record) => readDamagedCopy(sources.storage, sources.keys[record])?.told === false);
  const store = createStore<StorageNotices>()(() => ({ repaired: untold(), refused: false }));
  const refresh = () => {
    const repaired = untold();
    if (repaired.join() !== store.getState().repaired.join()) store.setState({ repaired });
  };
  let refusalTold = false;

  const stops = [
    // A copy kept here, or by the other window.
    onDamagedCopyKept(refresh),
    ...records.map((record) => sources.storage.watch(damagedCopyKey(sources.keys[record]), refresh)),
    sources.onRefusedWrite(() => {
      if (!refusalTold) store.setState({ refused: true });
    }),
  ];

  return Object.assign(store, {
    dismiss() {
      for (const record of store.getState().repaired) markDamageTold(sources.storage, sources.keys[record]);
      if (store.getState().refused) refusalTold = true;
      store.setState({ repaired: [], refused: false });
    },
    stop: () => stops.forEach((stop) => stop()),
  });
}
