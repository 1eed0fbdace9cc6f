import {
  checkSpeech,
  detectWhisperBinary,
  emitPageEvent,
  getWhisperModelPath,
  listWhisperModels,
  onHotkeyDown,
  onHotkeyUp,
  onDictationStart,
  onDictationStop,
  onDictationToggle,
  onPasteFailed,
  onPasteCopiedOnly,
  pasteToActiveApp,
  readSecretOrFail,
  startRecording,
  stopRecording,
  takeDictationAtStart,
  transcribeLocal,
  transcribeRemote,
  writeClipboardText,
  type Unsubscribe,
} from '../bridge';
import { appStore } from '../stores/app';
import { dictionaryStore } from '../stores/dictionary';
import { getProviderMeta, providersStore } from '../stores/providers';
import { settingsStore } from '../stores/settings';
import { snippetsStore } from '../stores/snippets';
import { playCue } from '../sounds';
import { statsStore } from '../stores/stats';
import type { DictationDeps } from './deps';
import { createHomeDictation, type HomeDictation } from './homeHost';
import { createHotkeyDictation } from './hotkeyHost';
import { logSwallowed } from './messages';
import { budgetedTextPasses, prepareTextPasses } from './textPassBudget';

// The one place where the controller meets this page's stores and the
// bridge. When a store or a command wrapper moves, only this file changes.

export function pageDictationDeps(): DictationDeps {
  return {
    settings: () => settingsStore.getState(),
    providers: () => providersStore.getState().providers,
    catalogueLabel: (catalogueId) => getProviderMeta(catalogueId)?.label,
    dictionary: () => dictionaryStore.getState().entries,
    snippets: () => snippetsStore.getState().snippets,
    runTextPasses: (text) =>
      budgetedTextPasses(text, dictionaryStore.getState().entries, snippetsStore.getState().snippets),
    recordTranscript: (transcript) => statsStore.getState().record(transcript),
    commands: {
      startRecording: (deviceId) => {
        prepareTextPasses();
        return startRecording(deviceId);
      },
      stopRecording,
      checkSpeech,
      detectWhisperBinary,
      listWhisperModels,
      getWhisperModelPath,
      transcribeLocal,
      // A locked keyring must not read as a missing key.
      getSecret: readSecretOrFail,
      transcribeRemote,
      pasteToActiveApp,
    },
    writeClipboard: writeClipboardText,
    // A cue that cannot play rejects instead of throwing at the controller.
    playCue: (cue) => new Promise<void>((resolve) => resolve(playCue(cue))),
    // Both windows hear it, the sender too: the main window shows it whichever host was pressed.
    announceBlocked: (blocker) => void emitPageEvent('bv:dictation-blocked', blocker),
    now: Date.now,
    randomUuid: () => globalThis.crypto?.randomUUID?.() ?? null,
  };
}

let stopHotkeyDictation: Unsubscribe | null = null;

/**
 * Lets the global hotkey dictate into this window's app state. The pill
 * page calls it once at load; later calls change nothing.
 */
export function startHotkeyDictation(): Unsubscribe {
  if (!stopHotkeyDictation) {
    const host = createHotkeyDictation(pageDictationDeps(), appStore);
    const swallow = (action: Promise<void>) => void action.catch((failure) => logSwallowed('hotkey dictation', failure));
    const stops = [
      onHotkeyDown(() => swallow(host.hotkeyDown())),
      onHotkeyUp(() => swallow(host.hotkeyUp())),
      onPasteFailed((message) => host.pasteFailed(message)),
      onPasteCopiedOnly(() => host.pasteCopiedOnly()),
      onDictationToggle(() => swallow(host.toggle())),
      onDictationStart(() => swallow(host.start())),
      onDictationStop(() => swallow(host.stop())),
    ];
    // A launch that started the program to dictate waits for this page.
    swallow(takeDictationAtStart().then((asked) => (asked ? host.start() : undefined)));
    stopHotkeyDictation = () => {
      stops.forEach((stop) => stop());
      host.dispose();
      stopHotkeyDictation = null;
    };
  }
  return stopHotkeyDictation;
}

let homeHost: HomeDictation | null = null;

/** The main window's record button; one per page. */
export function homeDictation(): HomeDictation {
  homeHost ??= createHomeDictation(pageDictationDeps(), appStore);
  return homeHost;
}
