// What a command gives instead of failing. Most failures go back to the
// caller with the core's message; these commands feed screens that must keep
// drawing (file mirrors, device lists, version text, provider checks), so
// their failure becomes a neutral value and is only logged.

import type { CommandName } from './commandTable';

export type FallbackKind =
  | 'emptyText'
  | 'nothing'
  | 'emptyList'
  | 'null'
  | 'devVersion'
  | 'connectionFailed'
  | 'balanceFailed';

/** Shown as the version when the core cannot tell it. */
export const DEV_VERSION = '0.0.0-dev';

const FALLBACK_VALUES: Record<FallbackKind, (message: string) => unknown> = {
  emptyText: () => '',
  nothing: () => undefined,
  emptyList: () => [],
  null: () => null,
  devVersion: () => DEV_VERSION,
  connectionFailed: (message) => ({ ok: false, error: message }),
  balanceFailed: (message) => ({ supported: true, error: message }),
};

/** A fresh fallback value (lists are never shared between callers). */
export function fallbackValue(kind: FallbackKind, message: string): unknown {
  return FALLBACK_VALUES[kind](message);
}

/** Commands whose failure is replaced by a value; every other command rethrows. */
export const FALLBACK_ON_FAILURE: Partial<Record<CommandName, FallbackKind>> = {
  read_dictionary: 'emptyText',
  read_providers: 'emptyText',
  read_snippets: 'emptyText',
  get_dictionary_path: 'emptyText',
  get_providers_path: 'emptyText',
  get_snippets_path: 'emptyText',

  write_dictionary: 'nothing',
  write_providers: 'nothing',
  write_snippets: 'nothing',
  delete_secret: 'nothing',
  stop_mic_test: 'nothing',

  list_audio_devices: 'emptyList',
  get_recording_levels: 'emptyList',

  detect_whisper_binary: 'null',
  get_whisper_diagnostics: 'null',
  get_secret: 'null',
  get_pill_position: 'null',
  get_desktop_paths: 'null',

  get_app_version: 'devVersion',
  test_provider_connection: 'connectionFailed',
  fetch_provider_balance: 'balanceFailed',
};

/**
 * In a plain browser there is no core to fail, so these commands quietly do
 * nothing or report "no update" where they would otherwise reject; a page
 * opened for layout work then starts without a storm of errors.
 */
export const FALLBACK_OUTSIDE_SHELL: Partial<Record<CommandName, FallbackKind>> = {
  check_for_update: 'null',
  paste_to_active_app: 'nothing',
  set_paste_key_rules: 'nothing',
  start_mic_test: 'nothing',
};
