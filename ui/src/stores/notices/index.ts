import { onPageEvent } from '../../bridge';
import { browserStorage, onRefusedWrite } from '../persist/pageStorage';
import { SETTINGS_KEY } from '../settings/settingsStore';
import { STATS_KEY } from '../stats/statsStore';
import { startStorageNotices, type StorageNoticesStore } from './storageNotices';

export * from './storageNotices';

let notices: StorageNoticesStore | null = null;

/**
 * The main window's storage notices, started on first use. A refused write
 * is heard from every window through the app-wide event, and from this one
 * directly as well, for a page outside the desktop shell.
 */
export function mainStorageNotices(): StorageNoticesStore {
  notices ??= startStorageNotices({
    storage: browserStorage(),
    keys: { settings: SETTINGS_KEY, stats: STATS_KEY },
    onRefusedWrite(handler) {
      const stops = [onPageEvent('bv:storage-refused', handler), onRefusedWrite(handler)];
      return () => stops.forEach((stop) => stop());
    },
  });
  return notices;
}
