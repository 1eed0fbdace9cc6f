// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import * as bridge from './index';
import { installFakeHost, type FakeHost } from './testing/fakeHost';
import { EVERY_COMMAND } from './testing/everyCommand';

let fake: FakeHost;
afterEach(() => fake?.uninstall());

describe('command wrappers', () => {
  it.each(Object.entries(EVERY_COMMAND))('%s is sent under its own name, once', async (command, call) => {
    fake = installFakeHost();
    await call();
    expect(fake.invocations.map((i) => i.command)).toEqual([command]);
  });

  const argumentCases: [string, () => Promise<unknown>, Record<string, unknown>][] = [
    ['no arguments', () => bridge.listAudioDevices(), {}],
    ['absent device', () => bridge.startRecording(), { deviceId: null }],
    ['named device', () => bridge.startMicTest('USB Mic'), { deviceId: 'USB Mic' }],
    [
      'remote transcription without base URL or language',
      () => bridge.transcribeRemote({ providerId: 'groq', audioPath: '/r/a.wav', apiKey: 'k', model: 'm' }),
      { providerId: 'groq', audioPath: '/r/a.wav', apiKey: 'k', baseUrl: null, model: 'm', language: null },
    ],
    [
      'provider check with base URL',
      () => bridge.fetchProviderBalance({ providerId: 'custom', apiKey: 'k', baseUrl: 'http://127.0.0.1:9/v1' }),
      { providerId: 'custom', apiKey: 'k', baseUrl: 'http://127.0.0.1:9/v1' },
    ],
    [
      'local transcription',
      () => bridge.transcribeLocal({ audioPath: '/r/a.wav', modelPath: '/m/x.bin', language: 'auto' }),
      { audioPath: '/r/a.wav', modelPath: '/m/x.bin', language: 'auto' },
    ],
    ['paste with restore', () => bridge.pasteToActiveApp('hi', false), { text: 'hi', restorePrevious: false }],
    ['pill size', () => bridge.setPillSize(128, 35), { width: 128, height: 35 }],
    ['pill move', () => bridge.movePill(-1024, 989.5), { x: -1024, y: 989.5 }],
    ['always on top', () => bridge.setPillAlwaysOnTop(false), { on: false }],
    ['secret', () => bridge.saveSecret('provider-1', 's3cret'), { key: 'provider-1', value: 's3cret' }],
    ['file contents', () => bridge.writeSnippets('[]'), { contents: '[]' }],
  ];

  it.each(argumentCases)('sends exactly the core argument keys: %s', async (_, call, expected) => {
    fake = installFakeHost();
    await call();
    expect(fake.invocations[0].args).toStrictEqual(expected);
  });

  it('passes the success value through unchanged', async () => {
    const devices = [{ id: 'Mic', name: 'Mic', isDefault: true }];
    fake = installFakeHost({ reply: (command) => (command === 'list_audio_devices' ? devices : null) });
    await expect(bridge.listAudioDevices()).resolves.toEqual(devices);
  });
});
