// What each command gives in place of a failure, written out independently
// of the bridge's own table so the tests check it rather than repeat it.

import type { CommandName } from '../commandTable';
import { EVERY_COMMAND_NAME } from './everyCommand';

export interface FallbackCase {
  kind: string;
  commands: CommandName[];
  expected: unknown;
}

export function expectedFallbacks(message: string): FallbackCase[] {
  return [
    {
      kind: 'empty text',
      commands: [
        'read_dictionary',
        'read_providers',
        'read_snippets',
        'get_dictionary_path',
        'get_providers_path',
        'get_snippets_path',
      ],
      expected: '',
    },
    {
      kind: 'nothing',
      commands: ['write_dictionary', 'write_providers', 'write_snippets', 'delete_secret', 'stop_mic_test'],
      expected: undefined,
    },
    { kind: 'empty list', commands: ['list_audio_devices', 'get_recording_levels'], expected: [] },
    {
      kind: 'null',
      commands: ['detect_whisper_binary', 'get_whisper_diagnostics', 'get_secret', 'get_pill_position', 'get_desktop_paths'],
      expected: null,
    },
    { kind: 'development version', commands: ['get_app_version'], expected: '0.0.0-dev' },
    {
      kind: 'failed connection test',
      commands: ['test_provider_connection'],
      expected: { ok: false, error: message },
    },
    {
      kind: 'balance error',
      commands: ['fetch_provider_balance'],
      expected: { supported: true, error: message },
    },
  ];
}

/** Commands that pass a failure on to their caller. */
export function rethrowingCommands(except: CommandName[] = []): CommandName[] {
  const covered = new Set<CommandName>([...expectedFallbacks('').flatMap((c) => c.commands), ...except]);
  return EVERY_COMMAND_NAME.filter((name) => !covered.has(name));
}
