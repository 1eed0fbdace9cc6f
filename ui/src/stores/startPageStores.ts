import {
  deleteSecret,
  emitPageEvent,
  isInsideDesktopShell,
  onAppExiting,
  readDataFileStrict,
  setAsideDataFile,
  writeDataFileStrict,
  type DataFile,
} from '../bridge';
import { dataFileStatus, keepSetAsideNoticesIn } from './dataFiles';
import { DICTIONARY_LIST, dictionaryStore } from './dictionary';
import type { ListConfig, ListItem } from './lists/listConfig';
import { mirrorListFile } from './lists/listFileMirror';
import type { ListState } from './lists/listStore';
import { bridgeChannel, type StoreEventName } from './persist/changeChannel';
import { mirrorToFile, type FileMirror } from './persist/fileMirror';
import { bridgeFileWritten, followOwnedFile } from './persist/followFile';
import { browserStorage, onRefusedWrite } from './persist/pageStorage';
import { syncAcrossWindows, type PersistedStore } from './persist/persistedStore';
import type { WindowKind } from './persist/windowKind';
import {
  PROVIDERS_EVENT,
  PROVIDERS_KEY,
  PROVIDERS_WRITE_DELAY_MS,
  normaliseProvidersFile,
  providersStore,
  sameProviderInFile,
  serialiseProvidersFile,
  type ProviderRecord,
} from './providers';
import { SETTINGS_EVENT, SETTINGS_KEY, applySettingsEffects, settingsStore } from './settings';
import { slowPatternsStore } from './slowPatterns';
import { SNIPPETS_LIST, snippetsStore } from './snippets';
import { STATS_EVENT, STATS_KEY, statsStore } from './stats';

type FileContext = Omit<Parameters<typeof mirrorListFile>[2], 'focusTarget'> & {
  status: (typeof dataFileStatus)[DataFile];
};

/**
 * Starts everything that keeps this page's stores alive: the stores were
 * already loaded from local storage when their modules ran; here they begin
 * to follow the other window and the data files, and the settings begin to
 * shape the page. Call once, before the first render.
 */
export function startPageStores(windowKind: WindowKind): void {
  const storage = browserStorage();
  const follow = <S>(store: PersistedStore<S>, key: string, event: StoreEventName) =>
    syncAcrossWindows(store, { key, event, storage, channel: bridgeChannel });
  follow(settingsStore, SETTINGS_KEY, SETTINGS_EVENT);
  follow(statsStore, STATS_KEY, STATS_EVENT);
  // The pill records slow patterns; the Dictionary tab shows them.
  slowPatternsStore.follow();
  // The pill has nowhere to say so; the main window tells the user.
  onRefusedWrite((key) => void emitPageEvent('bv:storage-refused', { key }));

  if (windowKind === 'main') keepSetAsideNoticesIn(storage);
  // The lists mirrored to data files follow the file, which the main window
  // owns, rather than local storage (see followOwnedFile).
  const mirrors: FileMirror[] = [];
  const followFile = <S>(
    name: DataFile,
    store: PersistedStore<S>,
    sync: { key: string; event: StoreEventName; pageFields: boolean },
    mirrorOf: (context: FileContext) => FileMirror,
  ) => {
    let announceWrite = () => {};
    const mirror = mirrorOf({
      windowKind,
      insideShell: isInsideDesktopShell,
      read: () => readDataFileStrict(name),
      write: (contents) => writeDataFileStrict(name, contents),
      setAside: (contents) => setAsideDataFile(name, contents),
      status: dataFileStatus[name],
      onWritten: () => announceWrite(),
    });
    ({ announceWrite } = followOwnedFile(store, mirror, {
      ...sync,
      file: name,
      storage,
      channel: bridgeChannel,
      written: bridgeFileWritten,
      windowKind,
    }));
    mirrors.push(mirror);
  };

  followFile('providers', providersStore, { key: PROVIDERS_KEY, event: PROVIDERS_EVENT, pageFields: true }, (context) =>
    mirrorToFile({
      ...context,
      store: providersStore,
      field: 'providers',
      member: 'providers',
      fileName: 'providers.json',
      serialise: serialiseProvidersFile,
      normalise: (parsed, current) => normaliseProvidersFile(parsed, current),
      writeDelayMs: PROVIDERS_WRITE_DELAY_MS,
      sameInFile: (a, b) => sameProviderInFile(a as ProviderRecord, b as ProviderRecord),
      // A record removed from the file by hand takes its key with it.
      onRemovedByFile: (records) => {
        for (const record of records) void deleteSecret(`provider:${record.id}`);
      },
    }),
  );
  const followList = <T extends ListItem, F extends string>(
    store: PersistedStore<ListState<T, F>>,
    list: ListConfig<T, F>,
  ) =>
    followFile(list.file.name, store, { key: list.key, event: list.event, pageFields: false }, (context) =>
      mirrorListFile(store, list, context),
    );
  followList(dictionaryStore, DICTIONARY_LIST);
  followList(snippetsStore, SNIPPETS_LIST);
  for (const mirror of mirrors) void mirror.syncFromFile();
  // The core gives the pages a moment before it ends for an update.
  onAppExiting(() => {
    for (const mirror of mirrors) void mirror.flushPendingWrite();
  });

  applySettingsEffects(settingsStore, document.documentElement, windowKind);
}
