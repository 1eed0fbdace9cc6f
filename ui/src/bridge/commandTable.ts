// Every command the core answers, with the argument object it reads and the
// value it replies with. Argument keys are exactly the core's: the compiler
// then rejects a wrapper that sends a misspelt or missing key.

import type {
  AudioDevice,
  BalanceResult,
  ConnectionTestResult,
  LocalTranscription,
  PillPosition,
  UpdateInfo,
  WhisperDiagnostics,
} from './types';

type NoArgs = Record<string, never>;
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
  transcribe_local: Command<
    { audioPath: string; modelPath: string; language: string },
    LocalTranscription
  >;

  register_global_hotkey: Command<{ combo: string }, void>;
  unregister_global_hotkey: Command<{ combo: string }, void>;
  wait_mouse_release: Command<NoArgs, void>;

  paste_to_active_app: Command<{ text: string; restorePrevious: boolean }, void>;
  paste_text: Command<{ text: string }, void>;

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

  save_secret: Command<{ key: string; value: string }, void>;
  get_secret: Command<{ key: string }, string | null>;
  delete_secret: Command<{ key: string }, void>;

  get_app_version: Command<NoArgs, string>;
  check_for_update: Command<NoArgs, UpdateInfo | null>;
  install_update: Command<NoArgs, void>;
}

export type CommandName = keyof CommandTable;
export type CommandArgs<C extends CommandName> = CommandTable[C]['args'];
export type CommandResult<C extends CommandName> = CommandTable[C]['result'];
