// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { NOT_IN_DESKTOP_SHELL, getSecret, readDataFileStrict, readDictionary, readSecretOrFail } from './index';
import { failWith, installFakeHost, type FakeHost } from './testing/fakeHost';
import { EVERY_COMMAND } from './testing/everyCommand';
import { expectedFallbacks, rethrowingCommands } from './testing/expectedFallbacks';

beforeEach(() => {
  // Swallowed failures are logged; keep the test output readable.
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe('when the core fails a command', () => {
  const CORE_MESSAGE = 'Groq: Invalid or unauthorized API key';
  let fake: FakeHost;
  beforeEach(() => {
    fake = installFakeHost({ reply: failWith(CORE_MESSAGE) });
  });
  afterEach(() => fake.uninstall());

  describe.each(expectedFallbacks(CORE_MESSAGE))('$kind', ({ commands, expected }) => {
    it.each(commands)('%s', async (command) => {
      await expect(EVERY_COMMAND[command]()).resolves.toStrictEqual(expected);
    });
  });

  it.each(rethrowingCommands())('%s passes the core message to its caller', async (command) => {
    await expect(EVERY_COMMAND[command]()).rejects.toThrow(new Error(CORE_MESSAGE));
  });

  it("reads a key for a dictation with the store's reason, where the page's own read gives null", async () => {
    await expect(getSecret('provider:a')).resolves.toBeNull();
    await expect(readSecretOrFail('provider:a')).rejects.toThrow(new Error(CORE_MESSAGE));
  });

  it("reads a data file for its mirror with the core's reason, where the page's own read gives an empty text", async () => {
    await expect(readDictionary()).resolves.toBe('');
    await expect(readDataFileStrict('dictionary')).rejects.toThrow(new Error(CORE_MESSAGE));
  });

  it('hands out a fresh empty list each time', async () => {
    const first = await EVERY_COMMAND.list_audio_devices();
    (first as unknown[]).push('x');
    await expect(EVERY_COMMAND.list_audio_devices()).resolves.toEqual([]);
  });
});

describe('outside the desktop shell', () => {
  const ACTING_WITHOUT_CORE = ['check_for_update', 'paste_to_active_app', 'set_paste_key_rules', 'start_mic_test'] as const;

  describe.each(expectedFallbacks(NOT_IN_DESKTOP_SHELL))('$kind', ({ commands, expected }) => {
    it.each(commands)('%s', async (command) => {
      await expect(EVERY_COMMAND[command]()).resolves.toStrictEqual(expected);
    });
  });

  it.each([
    ['check_for_update', null],
    ['paste_to_active_app', undefined],
    ['set_paste_key_rules', undefined],
    ['start_mic_test', undefined],
  ] as const)('%s gives %s instead of failing', async (command, expected) => {
    await expect(EVERY_COMMAND[command]()).resolves.toBe(expected);
  });

  it.each(rethrowingCommands([...ACTING_WITHOUT_CORE]))('%s fails with the fixed message', async (command) => {
    await expect(EVERY_COMMAND[command]()).rejects.toThrow(new Error(NOT_IN_DESKTOP_SHELL));
  });

  it('fails a data file read for its mirror, which must not take the fallback for an empty file', async () => {
    await expect(readDictionary()).resolves.toBe('');
    await expect(readDataFileStrict('snippets')).rejects.toThrow(new Error(NOT_IN_DESKTOP_SHELL));
  });

  it('starts reaching the core as soon as a host appears', async () => {
    await expect(EVERY_COMMAND.get_app_version()).resolves.toBe('0.0.0-dev');
    const fake = installFakeHost({ reply: () => '0.1.0' });
    try {
      await expect(EVERY_COMMAND.get_app_version()).resolves.toBe('0.1.0');
    } finally {
      fake.uninstall();
    }
  });
});
