import type { LocalTranscription, SpeechCheck, Transcript } from '../bridge';
import type { ReplacementRule, SnippetRule } from '../textPasses';
import type { DictationBlocker } from '../stores/app/dictationBlocker';

// Everything the dictation controller needs from the rest of the page, in
// one place. The controller reads the settings, providers, dictionary and
// snippets at the moment it needs them, so each is a function, never a copy.

/** The settings the controller reads. */
export interface DictationSettings {
  pushToTalk: boolean;
  mode: 'local' | 'cloud';
  localWhisperModel: string;
  /** "auto" or a language code. */
  language: string;
  /** A provider record id; "" for none. */
  activeProviderId: string;
  autoPasteOnComplete: boolean;
  autoCopyOnComplete: boolean;
  skipSilentRecordings: boolean;
  trimSilence: boolean;
  /** null for the system's default input. */
  inputDeviceId: string | null;
  playStartSound: boolean;
  playStopSound: boolean;
}

/** What the controller needs of a provider record. */
export interface ProviderChoice {
  id: string;
  /** A catalogue id, or one the catalogue does not know. */
  providerId: string;
  label: string;
  baseUrl: string;
  model: string;
}

export type Cue = 'start' | 'stop';

/** The core's commands, as the bridge wraps them; each rejects with the core's message. */
export interface DictationCommands {
  startRecording(deviceId: string | null): Promise<unknown>;
  /** The finished WAV file's path; "" when there is none. */
  stopRecording(): Promise<string>;
  checkSpeech(audioPath: string, trim: boolean): Promise<SpeechCheck>;
  /** The local engine's path; null when there is none. */
  detectWhisperBinary(): Promise<string | null>;
  /** The models whose files are on disk. */
  listWhisperModels(): Promise<string[]>;
  getWhisperModelPath(model: string): Promise<string>;
  transcribeLocal(request: { audioPath: string; modelPath: string; language: string }): Promise<LocalTranscription>;
  getSecret(key: string): Promise<string | null>;
  transcribeRemote(request: {
    providerId: string;
    audioPath: string;
    apiKey: string;
    baseUrl: string | null;
    model: string;
    language: string | null;
  }): Promise<string>;
  pasteToActiveApp(text: string, restorePrevious: boolean): Promise<void>;
}

export interface DictationDeps {
  settings(): DictationSettings;
  /** The provider records, in the order they were added. */
  providers(): readonly ProviderChoice[];
  /** The catalogue label of a service; undefined for a service the catalogue does not know. */
  catalogueLabel(catalogueId: string): string | undefined;
  dictionary(): readonly ReplacementRule[];
  snippets(): readonly SnippetRule[];
  /**
   * The dictionary and the snippets over a trimmed text, as they stand now,
   * within a time budget; without it the passes run in the page.
   */
  runTextPasses?(text: string): Promise<string>;
  /** The usage statistics' record operation. */
  recordTranscript(transcript: Transcript): void;
  commands: DictationCommands;
  writeClipboard(text: string): Promise<void>;
  /** Plays a short sound; the controller never waits for it. */
  playCue(cue: Cue): Promise<void>;
  /** Tells the main window what keeps dictation from running, or that nothing does any more. */
  announceBlocked(blocker: DictationBlocker | null): void;
  /** Epoch milliseconds. */
  now(): number;
  /** A random UUID, or null where the page cannot make one. */
  randomUuid(): string | null;
}
