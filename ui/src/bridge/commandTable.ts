// Every command the core answers, with the argument object it reads and the
// value it replies with. Argument keys are exactly the core's: the compiler
// then rejects a wrapper that sends a misspelt or missing key. COMMANDS below
// says the same at run time, for the test that holds it against the core's
// own table (coreSurface.test.ts).

import type {
  AudioDevice,
  BalanceResult,
  ConnectionTestResult,
  LocalTranscription,
  SpeechCheck,
  PillPosition,
  DesktopPaths,
  UpdateInfo,
  WhisperDiagnostics,
} from './types';

type NoArgs = Record<string, never>;

/** The tray icon's menu: the mode it marks and its texts in the user's language. */
export type TrayMenu = {
  mode: string;
  rightToLeft: boolean;
  start: string;
  stop: string;
  show: string;
  local: string;
  cloud: string;
  quit: string;
  idle: string;
  recording: string;
  transcribing: string;
  error: string;
};
type Command<Args, Result> = { args: Args; result: Result };

type ProviderCheckArgs = {
  providerId: string;
  apiKey: string;
  baseUrl: string | null;
};

export interface CommandTable {
  list_audio_devices: Command<NoArgs, AudioDevice[]>;
  start_recording: Command<{ deviceId: string | null }, string>;
  stop_recording: Command<NoArgs, string>;
  check_speech: Command<{ audioPath: string; trim: boolean }, SpeechCheck>;
  get_recording_levels: Command<NoArgs, number[]>;
  start_mic_test: Command<{ deviceId: string | null }, void>;
  stop_mic_test: Command<NoArgs, void>;

  transcribe_remote: Command<
    {
      providerId: string;
      audioPath: string;
      apiKey: string;
      baseUrl: string | null;
      model: string;
      language: string | null;
    },
    string
  >;
  test_provider_connection: Command<ProviderCheckArgs, ConnectionTestResult>;
  fetch_provider_balance: Command<ProviderCheckArgs, BalanceResult>;

  detect_whisper_binary: Command<NoArgs, string | null>;
  get_whisper_diagnostics: Command<NoArgs, WhisperDiagnostics | null>;
  install_whisper_binary: Command<NoArgs, string>;
  get_whisper_model_path: Command<{ model: string }, string>;
  download_whisper_model: Command<{ model: string }, void>;
  cancel_whisper_model_download: Command<{ model: string }, null>;
  list_whisper_models: Command<NoArgs, string[]>;
  transcribe_local: Command<
    { audioPath: string; modelPath: string; language: string },
    LocalTranscription
  >;

  register_global_hotkey: Command<{ combo: string }, void>;
  unregister_global_hotkey: Command<{ combo: string }, void>;
  wait_mouse_release: Command<NoArgs, void>;

  paste_to_active_app: Command<{ text: string; restorePrevious: boolean }, void>;
  paste_text: Command<{ text: string }, void>;
  set_paste_key_rules: Command<{ rules: string }, void>;
  get_desktop_paths: Command<NoArgs, DesktopPaths | null>;

  show_pill: Command<NoArgs, void>;
  hide_pill: Command<NoArgs, void>;
  move_pill: Command<{ x: number; y: number }, void>;
  anchor_pill: Command<{ anchor: string }, void>;
  set_pill_always_on_top: Command<{ on: boolean }, void>;
  set_pill_size: Command<{ width: number; height: number }, void>;
  reset_pill_position: Command<NoArgs, void>;
  get_pill_position: Command<NoArgs, PillPosition | null>;

  read_dictionary: Command<NoArgs, string>;
  read_providers: Command<NoArgs, string>;
  read_snippets: Command<NoArgs, string>;
  write_dictionary: Command<{ contents: string }, void>;
  write_providers: Command<{ contents: string }, void>;
  write_snippets: Command<{ contents: string }, void>;
  get_dictionary_path: Command<NoArgs, string>;
  get_providers_path: Command<NoArgs, string>;
  get_snippets_path: Command<NoArgs, string>;
  set_aside_dictionary: Command<{ contents: string }, string>;
  set_aside_providers: Command<{ contents: string }, string>;
  set_aside_snippets: Command<{ contents: string }, string>;

  save_secret: Command<{ key: string; value: string }, void>;
  get_secret: Command<{ key: string }, string | null>;
  delete_secret: Command<{ key: string }, void>;

  set_keep_in_tray: Command<{ keep: boolean }, void>;
  take_dictation_at_start: Command<NoArgs, boolean>;
  set_start_at_login: Command<{ enabled: boolean }, void>;
  set_tray_state: Command<{ state: string }, void>;
  set_tray_menu: Command<TrayMenu, void>;

  get_app_version: Command<NoArgs, string>;
  check_for_update: Command<NoArgs, UpdateInfo | null>;
  install_update: Command<NoArgs, void>;
}

export type CommandName = keyof CommandTable;
export type CommandArgs<C extends CommandName> = CommandTable[C]['args'];
export type CommandResult<C extends CommandName> = CommandTable[C]['result'];

/** How the core reads an argument; numbers may be any number or whole numbers only. */
export type ArgKind = 'text' | 'text?' | 'boolean' | 'number' | 'wholeNumber';

type KindOf<T> = [T] extends [string]
  ? 'text'
  : [T] extends [string | null]
    ? 'text?'
    : [T] extends [boolean]
      ? 'boolean'
      : [T] extends [number]
        ? 'number' | 'wholeNumber'
        : never;

export interface CommandSpec<Args> {
  /** Where the core runs it: on its UI thread, or in the background (several at once). */
  runsOn: 'ui' | 'background';
  /** Every argument key the command sends, with the way the core reads it. */
  args: { [K in keyof Args]-?: KindOf<Args[K]> };
}

const PROVIDER_CHECK = { providerId: 'text', apiKey: 'text', baseUrl: 'text?' } as const;

export const COMMANDS = {
  list_audio_devices: { runsOn: 'background', args: {} },
  start_recording: { runsOn: 'background', args: { deviceId: 'text?' } },
  stop_recording: { runsOn: 'background', args: {} },
  check_speech: { runsOn: 'background', args: { audioPath: 'text', trim: 'boolean' } },
  get_recording_levels: { runsOn: 'ui', args: {} },
  start_mic_test: { runsOn: 'background', args: { deviceId: 'text?' } },
  stop_mic_test: { runsOn: 'background', args: {} },

  transcribe_remote: {
    runsOn: 'background',
    args: {
      providerId: 'text',
      audioPath: 'text',
      apiKey: 'text',
      baseUrl: 'text?',
      model: 'text',
      language: 'text?',
    },
  },
  test_provider_connection: { runsOn: 'background', args: PROVIDER_CHECK },
  fetch_provider_balance: { runsOn: 'background', args: PROVIDER_CHECK },

  detect_whisper_binary: { runsOn: 'ui', args: {} },
  get_whisper_diagnostics: { runsOn: 'ui', args: {} },
  install_whisper_binary: { runsOn: 'background', args: {} },
  get_whisper_model_path: { runsOn: 'ui', args: { model: 'text' } },
  download_whisper_model: { runsOn: 'background', args: { model: 'text' } },
  cancel_whisper_model_download: { runsOn: 'ui', args: { model: 'text' } },
  list_whisper_models: { runsOn: 'ui', args: {} },
  transcribe_local: {
    runsOn: 'background',
    args: { audioPath: 'text', modelPath: 'text', language: 'text' },
  },

  register_global_hotkey: { runsOn: 'ui', args: { combo: 'text' } },
  unregister_global_hotkey: { runsOn: 'ui', args: { combo: 'text' } },
  wait_mouse_release: { runsOn: 'background', args: {} },

  paste_to_active_app: { runsOn: 'ui', args: { text: 'text', restorePrevious: 'boolean' } },
  paste_text: { runsOn: 'ui', args: { text: 'text' } },
  set_paste_key_rules: { runsOn: 'ui', args: { rules: 'text' } },
  get_desktop_paths: { runsOn: 'ui', args: {} },

  show_pill: { runsOn: 'ui', args: {} },
  hide_pill: { runsOn: 'ui', args: {} },
  move_pill: { runsOn: 'ui', args: { x: 'number', y: 'number' } },
  anchor_pill: { runsOn: 'ui', args: { anchor: 'text' } },
  set_pill_always_on_top: { runsOn: 'ui', args: { on: 'boolean' } },
  set_pill_size: { runsOn: 'ui', args: { width: 'wholeNumber', height: 'wholeNumber' } },
  reset_pill_position: { runsOn: 'ui', args: {} },
  get_pill_position: { runsOn: 'ui', args: {} },

  read_dictionary: { runsOn: 'background', args: {} },
  read_providers: { runsOn: 'background', args: {} },
  read_snippets: { runsOn: 'background', args: {} },
  write_dictionary: { runsOn: 'background', args: { contents: 'text' } },
  write_providers: { runsOn: 'background', args: { contents: 'text' } },
  write_snippets: { runsOn: 'background', args: { contents: 'text' } },
  get_dictionary_path: { runsOn: 'ui', args: {} },
  get_providers_path: { runsOn: 'ui', args: {} },
  get_snippets_path: { runsOn: 'ui', args: {} },
  set_aside_dictionary: { runsOn: 'background', args: { contents: 'text' } },
  set_aside_providers: { runsOn: 'background', args: { contents: 'text' } },
  set_aside_snippets: { runsOn: 'background', args: { contents: 'text' } },

  save_secret: { runsOn: 'background', args: { key: 'text', value: 'text' } },
  get_secret: { runsOn: 'background', args: { key: 'text' } },
  delete_secret: { runsOn: 'background', args: { key: 'text' } },

  set_keep_in_tray: { runsOn: 'ui', args: { keep: 'boolean' } },
  take_dictation_at_start: { runsOn: 'ui', args: {} },
  set_start_at_login: { runsOn: 'ui', args: { enabled: 'boolean' } },
  set_tray_state: { runsOn: 'ui', args: { state: 'text' } },
  set_tray_menu: {
    runsOn: 'ui',
    args: {
      mode: 'text',
      rightToLeft: 'boolean',
      start: 'text',
      stop: 'text',
      show: 'text',
      local: 'text',
      cloud: 'text',
      quit: 'text',
      idle: 'text',
      recording: 'text',
      transcribing: 'text',
      error: 'text',
    },
  },

  get_app_version: { runsOn: 'ui', args: {} },
  check_for_update: { runsOn: 'background', args: {} },
  install_update: { runsOn: 'background', args: {} },
} as const satisfies { [C in CommandName]: CommandSpec<CommandArgs<C>> };
