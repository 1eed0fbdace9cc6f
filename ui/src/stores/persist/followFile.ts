import { emitPageEvent, onPageEvent, type DataFile, type Unsubscribe } from '../../bridge';
import type { ChangeChannel, StoreEventName } from './changeChannel';
import type { FileMirror } from './fileMirror';
import type { PageStorage } from './pageStorage';
import type { PersistedStore } from './persistedStore';
import type { WindowKind } from './windowKind';

// Keeps the pill in step with a store whose data file the main window owns.
// Only the main window changes these lists, so it never reloads them from
// local storage: a copy there that the storage refused to update would
// otherwise replace the list it has. It announces each write that reached
// the file, and the pill then reads the file, the store of record.
//
// A store with fields the file does not hold (a provider's key flag, its last
// test) also announces every change, and the pill takes those fields from
// local storage, which only the main window writes (ownerStorage).

/** How the main window tells the pill that it wrote a data file. */
export interface FileWrittenChannel {
  announce(file: DataFile): void;
  listen(handler: (file: DataFile) => void): Unsubscribe;
}

/** Through the core, to every window. */
export const bridgeFileWritten: FileWrittenChannel = {
  announce: (file) => void emitPageEvent('bv:data-file-written', { file }),
  listen: (handler) => onPageEvent('bv:data-file-written', (payload) => handler(payload.file)),
};

export interface FollowFileOptions {
  file: DataFile;
  key: string;
  event: StoreEventName;
  storage: PageStorage;
  channel: ChangeChannel;
  written: FileWrittenChannel;
  windowKind: WindowKind;
  /** True when the pill needs fields that only local storage holds. */
  pageFields: boolean;
}

export function followOwnedFile<S>(
  store: PersistedStore<S>,
  mirror: Pick<FileMirror, 'syncFromFile'>,
  options: FollowFileOptions,
): { announceWrite(): void; stop: Unsubscribe } {
  const { channel, event, file } = options;
  if (options.windowKind === 'main') {
    const stop = options.pageFields
      ? store.subscribe(() => {
          if (!store.isReloading()) channel.emit(event);
        })
      : () => {};
    return { announceWrite: () => options.written.announce(file), stop };
  }
  const stops = [
    options.written.listen((written) => {
      if (written === file) void mirror.syncFromFile();
    }),
  ];
  if (options.pageFields) {
    stops.push(
      channel.listen(event, () => store.reload()),
      options.storage.watch(options.key, () => store.reload()),
    );
  }
  return { announceWrite: () => {}, stop: () => stops.forEach((stop) => stop()) };
}
