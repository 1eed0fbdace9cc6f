import type { Transcript } from '../bridge';
import type { DictationDeps } from './deps';
import { requestCue } from './cues';
import { deliver } from './deliver';
import { HOME_CLOUD_RULES, transcribeRecording, withKeyFetchedAhead } from './engine';
import { beginRecording, elapsedSinceStart, keepTranscript, refuseWhenBlocked, type AppStateStore } from './hostSteps';
import { messageOf } from './messages';
import { postProcess } from './postProcess';
import { checkTake } from './speechGate';
import { homeTranscriptId } from './transcriptId';

/** The Home screen's record button. */
export interface HomeDictation {
  /**
   * Stops while recording, starts from idle or error, and does nothing while
   * a recording is being processed or transcribed. Resolves when the action
   * it started has run to its end.
   */
  toggle(): Promise<void>;
}

export function createHomeDictation(deps: DictationDeps, app: AppStateStore): HomeDictation {
  const state = () => app.getState();
  let starting = false;
  let stopping = false;
  // The provider's key as read at the press, for the transcription.
  let engineDeps = deps;
  // The same file is never transcribed twice.
  let lastPath: string | null = null;

  function finish() {
    state().setRecordingState('idle');
    state().setRecordingStartedAt(null);
  }

  // The Home screen shows the error until the next start.
  function fail(failure: unknown) {
    state().setError(messageOf(failure));
    state().setRecordingState('error');
    state().setRecordingStartedAt(null);
  }

  async function start() {
    if (starting) return;
    starting = true;
    beginRecording(app, deps);
    engineDeps = withKeyFetchedAhead(deps);
    try {
      await refuseWhenBlocked(engineDeps, HOME_CLOUD_RULES);
    } catch (failure) {
      starting = false;
      return fail(failure);
    }
    starting = false;
    // The button turns into "Stop recording" at once, before the recorder has answered.
    state().setRecordingState('recording');
    // The recorder is asked first: the first cue of a page sets up its
    // audio output, which takes longer than the recorder needs to open.
    const recording = deps.commands.startRecording(deps.settings().inputDeviceId);
    requestCue(deps, 'start');
    try {
      await recording;
    } catch (failure) {
      fail(failure);
    }
  }

  async function stop() {
    if (stopping) return;
    stopping = true;
    state().setRecordingState('processing');
    try {
      const path = await deps.commands.stopRecording();
      requestCue(deps, 'stop');
      await transcribe(path);
    } catch (failure) {
      fail(failure);
    } finally {
      stopping = false;
    }
  }

  /** Rejects with any failure, delivery included; the caller shows it. */
  async function transcribe(path: string) {
    if (!path || path === lastPath) return finish();
    lastPath = path;
    state().setRecordingState('transcribing');

    const verdict = await checkTake(deps, path);
    // Said on the Home screen until the next start.
    if (!verdict.send) {
      state().setNotice('nothingHeard');
      return finish();
    }
    const result = await transcribeRecording(engineDeps, verdict.audioPath, HOME_CLOUD_RULES);
    const text = await postProcess(deps, result.text);
    // Nothing said, nothing kept: no transcript, no statistics, no paste.
    if (text === '') return finish();

    const made = deps.now();
    const transcript: Transcript = {
      id: homeTranscriptId(made, deps.randomUuid()),
      text,
      providerId: result.providerId,
      model: result.model,
      // Recording, transcription and the text passes, all of it.
      durationMs: elapsedSinceStart(app, made),
      timestamp: made,
    };
    // The text first; the transcript is kept whether or not it arrived, and
    // a failed paste or copy is then shown like any other failure.
    const delivery = await deliver(deps, text).then(
      () => null,
      (failure: unknown) => ({ failure }),
    );
    keepTranscript(app, deps, transcript);
    if (delivery) throw delivery.failure;
    finish();
  }

  return {
    toggle() {
      const { recordingState } = state();
      if (recordingState === 'recording') return stop();
      if (recordingState === 'idle' || recordingState === 'error') return start();
      return Promise.resolve();
    },
  };
}
