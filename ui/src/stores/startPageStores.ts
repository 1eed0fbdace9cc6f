import {
  isInsideDesktopShell,
  readDataFileStrict,
  writeDictionary,
  writeProviders,
  writeSnippets,
} from '../bridge';
import {
  DICTIONARY_EVENT,
  DICTIONARY_KEY,
  DICTIONARY_WRITE_DELAY_MS,
  dictionaryStore,
  normaliseDictionaryFile,
  serialiseDictionaryFile,
} from './dictionary';
import { bridgeChannel, type StoreEventName } from './persist/changeChannel';
import { mirrorToFile } from './persist/fileMirror';
import { browserStorage } from './persist/pageStorage';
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
import {
  SNIPPETS_EVENT,
  SNIPPETS_KEY,
  SNIPPETS_WRITE_DELAY_MS,
  normaliseSnippetsFile,
  serialiseSnippetsFile,
  snippetsStore,
} from './snippets';
import { STATS_EVENT, STATS_KEY, statsStore } from './stats';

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
  follow(dictionaryStore, DICTIONARY_KEY, DICTIONARY_EVENT);
  follow(snippetsStore, SNIPPETS_KEY, SNIPPETS_EVENT);
  follow(statsStore, STATS_KEY, STATS_EVENT);

  const common = { windowKind, insideShell: isInsideDesktopShell };
  const mirrors = [
    mirrorToFile({
      ...common,
      store: providersStore,
      field: 'providers',
      fileName: 'providers.json',
      read: () => readDataFileStrict('providers'),
      write: writeProviders,
      serialise: serialiseProvidersFile,
      normalise: (parsed, current) => normaliseProvidersFile(parsed, current),
      writeDelayMs: PROVIDERS_WRITE_DELAY_MS,
    }),
    mirrorToFile({
      ...common,
      store: dictionaryStore,
      field: 'entries',
      fileName: 'dictionary.json',
      read: () => readDataFileStrict('dictionary'),
      write: writeDictionary,
      serialise: serialiseDictionaryFile,
      normalise: (parsed) => normaliseDictionaryFile(parsed),
      writeDelayMs: DICTIONARY_WRITE_DELAY_MS,
    }),
    mirrorToFile({
      ...common,
      store: snippetsStore,
      field: 'snippets',
      fileName: 'snippets.json',
      read: () => readDataFileStrict('snippets'),
      write: writeSnippets,
      serialise: serialiseSnippetsFile,
      normalise: (parsed) => normaliseSnippetsFile(parsed),
      writeDelayMs: SNIPPETS_WRITE_DELAY_MS,
    }),
  ];
  for (const mirror of mirrors) void mirror.syncFromFile();

  applySettingsEffects(settingsStore, document.documentElement, windowKind);
}
