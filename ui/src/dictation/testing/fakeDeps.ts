// A stand-in for the page around the controller: settings, records and
// commands the test sets up and then inspects. Every command succeeds unless
// the test says otherwise; the clock stands still unless the test moves it.

import { vi } from 'vitest';
import type { Transcript } from '../../bridge';
import { createAppStore, type AppStore } from '../../stores/app/appStore';
import type { ReplacementRule, SnippetRule } from '../../textPasses';
import type { Cue, DictationDeps, DictationSettings, ProviderChoice } from '../deps';
import type { DictationBlocker } from '../readiness';

export const T0 = 1_700_000_000_000;

export const FAKE_SETTINGS: Readonly<DictationSettings> = Object.freeze({
  pushToTalk: false,
  mode: 'local',
  localWhisperModel: 'small.en',
  language: 'auto',
  activeProviderId: '',
  autoPasteOnComplete: true,
  autoCopyOnComplete: false,
  // Off here, so a test that is not about the speech check sees no check.
  skipSilentRecordings: false,
  trimSilence: false,
  inputDeviceId: null,
  playStartSound: false,
  playStopSound: false,
});

export interface FakePage {
  deps: DictationDeps;
  commands: {
    startRecording: ReturnType<typeof vi.fn<(deviceId: string | null) => Promise<unknown>>>;
    stopRecording: ReturnType<typeof vi.fn<() => Promise<string>>>;
    checkSpeech: ReturnType<typeof vi.fn<DictationDeps['commands']['checkSpeech']>>;
    detectWhisperBinary: ReturnType<typeof vi.fn<() => Promise<string | null>>>;
    listWhisperModels: ReturnType<typeof vi.fn<() => Promise<string[]>>>;
    getWhisperModelPath: ReturnType<typeof vi.fn<DictationDeps['commands']['getWhisperModelPath']>>;
    transcribeLocal: ReturnType<typeof vi.fn<DictationDeps['commands']['transcribeLocal']>>;
    getSecret: ReturnType<typeof vi.fn<(key: string) => Promise<string | null>>>;
    transcribeRemote: ReturnType<typeof vi.fn<DictationDeps['commands']['transcribeRemote']>>;
    pasteToActiveApp: ReturnType<typeof vi.fn<(text: string, restorePrevious: boolean) => Promise<void>>>;
  };
  settings: DictationSettings;
  providers: ProviderChoice[];
  dictionary: ReplacementRule[];
  snippets: SnippetRule[];
  recorded: Transcript[];
  clipboard: ReturnType<typeof vi.fn<(text: string) => Promise<void>>>;
  playCue: ReturnType<typeof vi.fn<(cue: Cue) => Promise<void>>>;
  /** Commands, clipboard writes and cues, in the order they were asked for. */
  readonly calls: string[];
  uuid: string | null;
  clock: number;
  /** This window's app state, with the transcripts it announced. */
  app: AppStore;
  announced: Transcript[];
  /** What the hosts told the main window blocks dictation, in order. */
  blockers: (DictationBlocker | null)[];
}

const CATALOGUE: Readonly<Record<string, string>> = { groq: 'Groq', openai: 'OpenAI', custom: 'Custom' };

export function fakePage(settings: Partial<DictationSettings> = {}): FakePage {
  // Named so that `calls` can list them; a test may replace an implementation freely.
  const named: [string, { mock: { invocationCallOrder: number[]; calls: unknown[][] } }][] = [];
  const logged = <A extends unknown[], R>(name: string, reply: (...args: A) => R) => {
    const fn = vi.fn(reply);
    named.push([name, fn]);
    return fn;
  };

  const announced: Transcript[] = [];
  const page: FakePage = {
    commands: {
      startRecording: logged('start_recording', async () => 'capture-1'),
      stopRecording: logged('stop_recording', async () => '/recordings/one.wav'),
      checkSpeech: logged('check_speech', async (audioPath: string, trim: boolean) => ({
        hasSpeech: true,
        sendPath: trim ? audioPath.replace('/recordings/', '/trimmed/') : audioPath,
      })),
      // The press's checks are not in `calls`: they precede every recording alike.
      detectWhisperBinary: vi.fn(async (): Promise<string | null> => '/usr/lib/borvanta-voice/whisper-engine/whisper-cli'),
      listWhisperModels: vi.fn(async () => [page.settings.localWhisperModel]),
      getWhisperModelPath: logged('get_whisper_model_path', async (model: string) => `/models/ggml-${model}.bin`),
      transcribeLocal: logged('transcribe_local', async () => ({ text: ' hello world ', segments: [] })),
      getSecret: logged('get_secret', async () => 'key-123'),
      transcribeRemote: logged('transcribe_remote', async () => ' from the cloud '),
      pasteToActiveApp: logged('paste_to_active_app', async () => {}),
    },
    settings: { ...FAKE_SETTINGS, ...settings },
    providers: [],
    dictionary: [],
    snippets: [],
    recorded: [],
    clipboard: logged('clipboard', async () => {}),
    playCue: vi.fn(async (_cue: Cue) => {}),
    get calls() {
      const asked: [number, string][] = named.flatMap(([name, fn]) =>
        fn.mock.invocationCallOrder.map((order): [number, string] => [order, name]),
      );
      page.playCue.mock.calls.forEach(([cue], i) => asked.push([page.playCue.mock.invocationCallOrder[i], `cue:${cue}`]));
      return asked.sort((a, b) => a[0] - b[0]).map(([, name]) => name);
    },
    uuid: '5f0c8d52-3a43-4c55-9a47-0e4b8b8a1f11',
    clock: T0,
    app: createAppStore({ announce: (t) => void announced.push(t), listen: () => () => {} }),
    announced,
    blockers: [],
    deps: undefined as unknown as DictationDeps,
  };
  page.deps = {
    settings: () => page.settings,
    providers: () => page.providers,
    catalogueLabel: (id) => CATALOGUE[id],
    dictionary: () => page.dictionary,
    snippets: () => page.snippets,
    recordTranscript: (t) => void page.recorded.push(t),
    commands: page.commands,
    writeClipboard: page.clipboard,
    playCue: page.playCue,
    announceBlocked: (blocker) => void page.blockers.push(blocker),
    now: () => page.clock,
    randomUuid: () => page.uuid,
  };
  return page;
}

/** A promise the test settles when it chooses. */
export function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

/** Lets every already-settled step of the controller run. */
export async function settle(): Promise<void> {
  for (let i = 0; i < 10; i++) await Promise.resolve();
}

/** A record of the "groq" service, active in the page. */
export function activeGroqRecord(page: FakePage, patch: Partial<ProviderChoice> = {}): ProviderChoice {
  const record: ProviderChoice = {
    id: 'rec-1',
    providerId: 'groq',
    label: 'My Groq',
    baseUrl: '',
    model: 'whisper-large-v3',
    ...patch,
  };
  page.providers.push(record);
  page.settings.mode = 'cloud';
  page.settings.activeProviderId = record.id;
  return record;
}
