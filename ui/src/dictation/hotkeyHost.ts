import type { Transcript } from '../bridge';
import type { DictationDeps } from './deps';
import { requestCue } from './cues';
import { deliver } from './deliver';
import { HOTKEY_CLOUD_RULES, transcribeRecording, withKeyFetchedAhead } from './engine';
import { beginRecording, elapsedSinceStart, keepTranscript, refuseWhenBlocked, type AppStateStore } from './hostSteps';
import { logSwallowed, messageOf } from './messages';
import { postProcess } from './postProcess';
import { checkTake } from './speechGate';

/** How long the pill shows the error colour before it is ready again. */
export const ERROR_RESET_MS = 2200;
/** How long the pill says "Nothing heard" after a take without speech. */
export const NOTHING_HEARD_MS = 1500;
/** How long the pill says the text waits on the clipboard: long enough to read and act on. */
export const COPIED_ONLY_MS = 5000;

/**
 * The pill page's dictation, driven by the global hotkey. Each method
 * resolves when the action it started has run to its end.
 */
export interface HotkeyDictation {
  hotkeyDown(): Promise<void>;
  hotkeyUp(): Promise<void>;
  /**
   * Asked from outside the pages (another launch, the tray): start or stop
   * whatever the push-to-talk setting, as a desktop shortcut has no release.
   */
  toggle(): Promise<void>;
  start(): Promise<void>;
  stop(): Promise<void>;
  /** The core gave up a paste after the text was handed over: shown like any failure. */
  pasteFailed(message: string): void;
  /** Nothing could press the paste keys: the pill says the text is on the clipboard. */
  pasteCopiedOnly(): void;
  /** Stops the pending error reset; for a page that goes away. */
  dispose(): void;
}

export function createHotkeyDictation(deps: DictationDeps, app: AppStateStore): HotkeyDictation {
  const state = () => app.getState();

  // `start_recording` is under way. The state still reads "idle" or "error"
  // then, so this, not the state, keeps a second start out.
  let starting = false;
  // A stop asked for while the start was under way. Dropping it would leave
  // the microphone open until the next press, so it runs once the start is
  // through; a start that fails forgets it.
  let stopAfterStart = false;
  let stopping = false;
  // The provider key, read at the press: looking it up takes tens of
  // milliseconds that would otherwise come after the key's release.
  let keyRead: DictationDeps | null = null;
  // The same file is never transcribed twice.
  let lastPath: string | null = null;
  let errorReset: ReturnType<typeof setTimeout> | null = null;
  let noticeEnd: ReturnType<typeof setTimeout> | null = null;

  function cancelErrorReset() {
    if (errorReset !== null) clearTimeout(errorReset);
    errorReset = null;
  }

  function cancelNotice() {
    if (noticeEnd !== null) clearTimeout(noticeEnd);
    noticeEnd = null;
  }

  function showNotice(notice: 'nothingHeard' | 'copiedOnly', ms: number) {
    cancelNotice();
    state().setNotice(notice);
    noticeEnd = setTimeout(() => {
      noticeEnd = null;
      state().setNotice(null);
    }, ms);
  }

  // Nothing is sent, kept or pasted; the pill says so for a moment.
  function nothingHeard() {
    state().setRecordingState('idle');
    showNotice('nothingHeard', NOTHING_HEARD_MS);
  }

  // The pill shows no text: the message stays in this window's state and the
  // error colour gives way to idle after a moment.
  function fail(failure: unknown) {
    cancelErrorReset();
    state().setError(messageOf(failure));
    state().setRecordingState('error');
    errorReset = setTimeout(() => {
      errorReset = null;
      state().setError(null);
      state().setRecordingState('idle');
    }, ERROR_RESET_MS);
  }

  async function start() {
    if (starting) {
      // Push-to-talk: the key is held again, so the release seen during the start no longer stands.
      stopAfterStart = false;
      return;
    }
    const { recordingState } = state();
    if (recordingState !== 'idle' && recordingState !== 'error') return;
    cancelErrorReset();
    cancelNotice();
    beginRecording(app, deps);
    starting = true;
    stopAfterStart = false;
    // The check needs the provider's key; the transcription takes it from this same read.
    const engineDeps = withKeyFetchedAhead(deps);
    try {
      await refuseWhenBlocked(engineDeps, HOTKEY_CLOUD_RULES);
      // The recorder is asked first: the first cue of a page sets up its
      // audio output, which takes longer than the recorder needs to open.
      const recording = deps.commands.startRecording(null);
      requestCue(deps, 'start');
      await recording;
    } catch (failure) {
      starting = false;
      stopAfterStart = false;
      fail(failure);
      return;
    }
    starting = false;
    state().setRecordingState('recording');
    keyRead = engineDeps;
    if (stopAfterStart) {
      stopAfterStart = false;
      await stop();
    }
  }

  async function stop() {
    if (starting) {
      stopAfterStart = true;
      return;
    }
    if (stopping || state().recordingState !== 'recording') return;
    stopping = true;
    state().setRecordingState('processing');
    const stopped = deps.commands.stopRecording();
    // Read at the start; a provider chosen since then has its key read now.
    const engineDeps = keyRead ?? deps;
    keyRead = null;
    try {
      let path: string;
      try {
        path = await stopped;
      } catch (failure) {
        fail(failure);
        return;
      }
      // After the recorder has closed the file, so the cue is not in it.
      requestCue(deps, 'stop');
      await transcribe(path, engineDeps);
    } finally {
      stopping = false;
    }
  }

  async function transcribe(path: string, engineDeps: DictationDeps) {
    if (!path || path === lastPath) {
      state().setRecordingState('idle');
      return;
    }
    lastPath = path;
    state().setRecordingState('transcribing');
    const durationMs = elapsedSinceStart(app, deps.now());

    const verdict = await checkTake(deps, path);
    if (!verdict.send) return nothingHeard();

    let text: string;
    let engine: { providerId: string; model: string };
    try {
      const result = await transcribeRecording(engineDeps, verdict.audioPath, HOTKEY_CLOUD_RULES);
      text = await postProcess(deps, result.text);
      engine = result;
    } catch (failure) {
      fail(failure);
      return;
    }
    const made = deps.now();
    // An empty text is kept, counted and delivered like any other.
    const transcript: Transcript = {
      id: String(made),
      text,
      providerId: engine.providerId,
      model: engine.model,
      durationMs,
      timestamp: made,
      audioPath: path,
    };
    // The text first: the user is waiting for it, and nothing kept about it may hold it back.
    await deliver(deps, text).catch((failure) => logSwallowed('delivering the transcript', failure));
    keepTranscript(app, deps, transcript);
    state().setRecordingState('idle');
  }

  const toggle = () => (starting || state().recordingState === 'recording' ? stop() : start());

  return {
    hotkeyDown: () => (deps.settings().pushToTalk ? start() : toggle()),
    hotkeyUp: () => (deps.settings().pushToTalk ? stop() : Promise.resolve()),
    toggle,
    start,
    stop,
    pasteFailed: (message) => {
      // A new recording under way keeps its colour; the transcript is in the history either way.
      const { recordingState } = state();
      if (!starting && (recordingState === 'idle' || recordingState === 'error')) fail(new Error(message));
    },
    pasteCopiedOnly: () => {
      // A new take under way shows its own state; the notice would hide it.
      const { recordingState } = state();
      if (!starting && recordingState === 'idle') showNotice('copiedOnly', COPIED_ONLY_MS);
    },
    dispose: () => {
      cancelErrorReset();
      cancelNotice();
    },
  };
}
