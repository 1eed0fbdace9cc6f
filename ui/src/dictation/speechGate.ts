import type { DictationDeps } from './deps';
import { logSwallowed } from './messages';

/** What to do with a finished recording before any engine sees it. */
export type TakeVerdict = { send: true; audioPath: string } | { send: false };

/**
 * Asks the core whether the take holds speech and which file carries it.
 * A take without speech is dropped when the user skips those; with
 * trimming on, the file sent is a copy without the silence around the
 * speech. A check that fails sends the recording as it is: a dictation is
 * never lost to the check.
 */
export async function checkTake(deps: DictationDeps, audioPath: string): Promise<TakeVerdict> {
  const { skipSilentRecordings, trimSilence } = deps.settings();
  if (!skipSilentRecordings && !trimSilence) return { send: true, audioPath };
  try {
    const checked = await deps.commands.checkSpeech(audioPath, trimSilence);
    if (!checked.hasSpeech && skipSilentRecordings) return { send: false };
    return { send: true, audioPath: checked.sendPath || audioPath };
  } catch (failure) {
    logSwallowed('checking the recording for speech', failure);
    return { send: true, audioPath };
  }
}
