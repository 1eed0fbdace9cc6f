// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost, type Reply } from '../bridge/testing/fakeHost';
import { appStore, startAppState } from '../stores/app';
import { providersStore } from '../stores/providers';
import { settingsStore } from '../stores/settings';
import { statsStore } from '../stores/stats';
import { homeDictation, startHotkeyDictation } from './wiring';

// The controller wired to this page's real stores and bridge, against a
// stand-in core: the command names and argument keys are the core's.

const REPLIES: Record<string, unknown> = {
  start_recording: 'capture-1',
  stop_recording: '/recordings/a.wav',
  check_speech: { hasSpeech: true, sendPath: '/trimmed/a.wav' },
  detect_whisper_binary: '/usr/lib/borvanta-voice/whisper-engine/whisper-cli',
  list_whisper_models: ['small.en'],
  get_whisper_model_path: '/models/ggml-small.en.bin',
  transcribe_local: { text: ' hello from the pill ', segments: [] },
  get_secret: 'key-123',
  transcribe_remote: ' hello from home ',
};
const reply: Reply = (command) => REPLIES[command] ?? null;

let fake: FakeHost;
const stops: (() => void)[] = [];
afterEach(() => {
  stops.splice(0).forEach((stop) => stop());
  fake.uninstall();
});

const commands = () => fake.invocations.map(({ command, args }) => [command, args]);

describe('the page wiring', () => {
  it('dictates on the hotkey, keeps and counts the transcript, tells every window and pastes it', async () => {
    fake = installFakeHost({ label: 'pill', reply });
    stops.push(startAppState(), startHotkeyDictation(), startHotkeyDictation());
    const heard = vi.fn();
    stops.push(fake.host.listen('bv:transcript-added', heard));

    fake.fire('hotkey:down');
    await vi.waitFor(() => expect(appStore.getState().recordingState).toBe('recording'));
    fake.fire('recording:level', 0.5);
    fake.fire('hotkey:down');
    await vi.waitFor(() => expect(appStore.getState().recentTranscripts).toHaveLength(1));
    await vi.waitFor(() => expect(appStore.getState().recordingState).toBe('idle'));

    expect(commands()).toEqual([
      ['take_dictation_at_start', {}],
      ['detect_whisper_binary', {}],
      ['list_whisper_models', {}],
      ['start_recording', { deviceId: null }],
      ['stop_recording', {}],
      ['check_speech', { audioPath: '/recordings/a.wav', trim: true }],
      ['get_whisper_model_path', { model: 'small.en' }],
      ['transcribe_local', { audioPath: '/trimmed/a.wav', modelPath: '/models/ggml-small.en.bin', language: 'auto' }],
      ['paste_to_active_app', { text: 'hello from the pill', restorePrevious: true }],
    ]);
    const [transcript] = appStore.getState().recentTranscripts;
    expect(heard.mock.calls).toEqual([[transcript]]);
    expect(statsStore.getState().history[0]).toEqual(transcript);
    expect(appStore.getState().recordingLevels).toEqual([0.5]);
  });

  it('dictates when another launch or the tray asks, whatever the push-to-talk setting', async () => {
    // Started by a launch that asked for a dictation: the page takes it at load.
    const startedToDictate: Reply = (command, args) => command === 'take_dictation_at_start' || reply(command, args);
    fake = installFakeHost({ label: 'pill', reply: startedToDictate });
    settingsStore.getState().setPushToTalk(true);
    stops.push(startAppState(), startHotkeyDictation());
    await vi.waitFor(() => expect(appStore.getState().recordingState).toBe('recording'));

    fake.fire('dictation:start');
    fake.fire('dictation:toggle');
    await vi.waitFor(() => expect(appStore.getState().recordingState).toBe('idle'));
    fake.fire('dictation:stop');
    fake.fire('dictation:toggle');
    await vi.waitFor(() => expect(appStore.getState().recordingState).toBe('recording'));
    fake.fire('dictation:stop');
    await vi.waitFor(() => expect(appStore.getState().recordingState).toBe('idle'));

    const asked = commands().map(([command]) => command);
    expect(asked.filter((command) => command === 'start_recording')).toHaveLength(2);
    expect(asked.filter((command) => command === 'stop_recording')).toHaveLength(2);
    settingsStore.getState().setPushToTalk(false);
  });

  it('records from the Home screen on the chosen microphone with the active provider', async () => {
    fake = installFakeHost({ label: 'main', reply });
    const id = providersStore.getState().addProvider({
      providerId: 'openai',
      label: 'Work',
      baseUrl: 'https://api.openai.com/v1',
      model: 'whisper-1',
      models: [],
      enabled: true,
      hasApiKey: true,
    });
    const settings = settingsStore.getState();
    settings.setMode('cloud');
    settings.setActiveProviderId(id);
    settings.setInputDeviceId('usb-mic');
    settings.setLanguage('fr');
    settings.setAutoPasteOnComplete(false);

    await homeDictation().toggle();
    await homeDictation().toggle();

    expect(commands()).toEqual([
      ['get_secret', { key: `provider:${id}` }],
      ['start_recording', { deviceId: 'usb-mic' }],
      ['stop_recording', {}],
      ['check_speech', { audioPath: '/recordings/a.wav', trim: true }],
      [
        'transcribe_remote',
        {
          providerId: 'openai',
          audioPath: '/trimmed/a.wav',
          apiKey: 'key-123',
          baseUrl: 'https://api.openai.com/v1',
          model: 'whisper-1',
          language: 'fr',
        },
      ],
    ]);
    expect(appStore.getState().recentTranscripts[0]).toMatchObject({ text: 'hello from home', providerId: 'openai' });
  });
});
