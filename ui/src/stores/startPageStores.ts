import {
  emitPageEvent,
  isInsideDesktopShell,
  onAppExiting,
  readDataFileStrict,
  writeDictionary,
  writeProviders,
  writeSnippets,
  type DataFile,
} from '../bridge';
import { DICTIONARY_LIST, dictionaryStore } from './dictionary';
import type { ListConfig, ListItem } from './lists/listConfig';
import { mirrorListFile } from './lists/listFileMirror';
import type { ListState } from './lists/listStore';
import { bridgeChannel, type StoreEventName } from './persist/changeChannel';
import { mirrorToFile } from './persist/fileMirror';
import { browserStorage, onRefusedWrite } from './persist/pageStorage';
import { syncAcrossWindows, type PersistedStore } from './persist/persistedStore';
import type { WindowKind } from './persist/windowKind';
import {
  PROVIDERS_EVENT,
  PROVIDERS_KEY,
  PROVIDERS_WRITE_DELAY_MS,
  normaliseProvidersFile,
  providersStore,
  serialiseProvidersFile,
} from './providers';
import { SETTINGS_EVENT, SETTINGS_KEY, applySettingsEffects, settingsStore } from './settings';
import { SNIPPETS_LIST, snippetsStore } from './snippets';
import { STATS_EVENT, STATS_KEY, statsStore } from './stats';

const WRITE_DATA_FILE: Record<DataFile, (contents: string) => Promise<void>> = {
  dictionary: writeDictionary,
  providers: writeProviders,
  snippets: writeSnippets,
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
  follow(providersStore, PROVIDERS_KEY, PROVIDERS_EVENT);
  follow(statsStore, STATS_KEY, STATS_EVENT);
  // The pill has nowhere to say so; the main window tells the user.
  onRefusedWrite((key) => void emitPageEvent('bv:storage-refused', { key }));

  const common = { windowKind, insideShell: isInsideDesktopShell };
  const dataFile = (name: DataFile) => ({ read: () => readDataFileStrict(name), write: WRITE_DATA_FILE[name] });
  const mirrors = [
    mirrorToFile({
      ...common,
      ...dataFile('providers'),
      store: providersStore,
      field: 'providers',
      fileName: 'providers.json',
      serialise: serialiseProvidersFile,
      normalise: (parsed, current) => normaliseProvidersFile(parsed, current),
      writeDelayMs: PROVIDERS_WRITE_DELAY_MS,
    }),
  ];
  const followList = <T extends ListItem, F extends string, N extends string>(
    store: PersistedStore<ListState<T, F, N>>,
    list: ListConfig<T, F, N>,
  ) => {
    follow(store, list.key, list.event);
    mirrors.push(mirrorListFile(store, list, { ...common, ...dataFile(list.file.name) }));
  };
  followList(dictionaryStore, DICTIONARY_LIST);
  followList(snippetsStore, SNIPPETS_LIST);
  for (const mirror of mirrors) void mirror.syncFromFile();
  // The core gives the pages a moment before it ends for an update.
  onAppExiting(() => {
    for (const mirror of mirrors) void mirror.flushPendingWrite();
  });

  applySettingsEffects(settingsStore, document.documentElement, windowKind);
}
