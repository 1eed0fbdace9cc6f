// One sample call of every command wrapper, keyed by the command it must
// send. Typed as a full record so that a command without a wrapper (or a
// wrapper left out here) fails the type check.

import type { CommandName } from '../commandTable';
import * as bridge from '../index';

export const EVERY_COMMAND: Record<CommandName, () => Promise<unknown>> = {
  list_audio_devices: () => bridge.listAudioDevices(),
  start_recording: () => bridge.startRecording('USB Mic'),
  stop_recording: () => bridge.stopRecording(),
  check_speech: () => bridge.checkSpeech('/r/a.wav', true),
  get_recording_levels: () => bridge.getRecordingLevels(),
  start_mic_test: () => bridge.startMicTest(null),
  stop_mic_test: () => bridge.stopMicTest(),

  transcribe_remote: () =>
    bridge.transcribeRemote({ providerId: 'groq', audioPath: '/r/a.wav', apiKey: 'k', model: 'm' }),
  test_provider_connection: () => bridge.testProviderConnection({ providerId: 'openai', apiKey: 'k' }),
  fetch_provider_balance: () => bridge.fetchProviderBalance({ providerId: 'deepgram', apiKey: 'k' }),

  detect_whisper_binary: () => bridge.detectWhisperBinary(),
  get_whisper_diagnostics: () => bridge.getWhisperDiagnostics(),
  install_whisper_binary: () => bridge.installWhisperBinary(),
  get_whisper_model_path: () => bridge.getWhisperModelPath('small.en'),
  download_whisper_model: () => bridge.downloadWhisperModel('small.en'),
  cancel_whisper_model_download: () => bridge.cancelWhisperModelDownload('small.en'),
  list_whisper_models: () => bridge.listWhisperModels(),
  transcribe_local: () =>
    bridge.transcribeLocal({ audioPath: '/r/a.wav', modelPath: '/m/ggml-small.en.bin', language: 'en' }),

  register_global_hotkey: () => bridge.registerGlobalHotkey('Ctrl+Shift+Space'),
  unregister_global_hotkey: () => bridge.unregisterGlobalHotkey('Ctrl+Shift+Space'),
  wait_mouse_release: () => bridge.waitMouseRelease(),

  paste_to_active_app: () => bridge.pasteToActiveApp('hello', true),
  set_paste_key_rules: () => bridge.setPasteKeyRules('myterm = Ctrl+Shift+V'),
  get_desktop_paths: () => bridge.getDesktopPaths(),
  paste_text: () => bridge.pasteText('hello'),

  show_pill: () => bridge.showPill(),
  hide_pill: () => bridge.hidePill(),
  move_pill: () => bridge.movePill(10, 20),
  anchor_pill: () => bridge.anchorPill('bottom-center'),
  set_pill_always_on_top: () => bridge.setPillAlwaysOnTop(true),
  set_pill_size: () => bridge.setPillSize(128, 35),
  reset_pill_position: () => bridge.resetPillPosition(),
  get_pill_position: () => bridge.getPillPosition(),

  read_dictionary: () => bridge.readDictionary(),
  read_providers: () => bridge.readProviders(),
  read_snippets: () => bridge.readSnippets(),
  write_dictionary: () => bridge.writeDictionary('[]'),
  write_providers: () => bridge.writeProviders('[]'),
  write_snippets: () => bridge.writeSnippets('[]'),
  get_dictionary_path: () => bridge.getDictionaryPath(),
  get_providers_path: () => bridge.getProvidersPath(),
  get_snippets_path: () => bridge.getSnippetsPath(),
  set_aside_dictionary: () => bridge.setAsideDataFile('dictionary', ''),
  set_aside_providers: () => bridge.setAsideDataFile('providers', ''),
  set_aside_snippets: () => bridge.setAsideDataFile('snippets', ''),

  save_secret: () => bridge.saveSecret('provider-1', 'value'),
  get_secret: () => bridge.getSecret('provider-1'),
  delete_secret: () => bridge.deleteSecret('provider-1'),

  set_keep_in_tray: () => bridge.setKeepInTray(true),
  take_dictation_at_start: () => bridge.takeDictationAtStart(),
  set_start_at_login: () => bridge.setStartAtLogin(false),
  set_tray_state: () => bridge.setTrayState('idle'),
  set_tray_menu: () =>
    bridge.setTrayMenu({
      mode: 'local',
      rightToLeft: false,
      start: 'a',
      stop: 'b',
      show: 'c',
      local: 'd',
      cloud: 'e',
      quit: 'f',
      idle: 'g',
      recording: 'h',
      transcribing: 'i',
      error: 'j',
    }),
  get_app_version: () => bridge.getAppVersion(),
  check_for_update: () => bridge.checkForUpdate(),
  install_update: () => bridge.installUpdate(),
};

export const EVERY_COMMAND_NAME = Object.keys(EVERY_COMMAND) as CommandName[];
