import type { MessageKey } from '../../../i18n';
import type { RecordingState } from './statusBarView';

const STATE_WORDS: Readonly<Record<RecordingState, MessageKey>> = {
  idle: 'status.idle',
  recording: 'status.listening',
  processing: 'status.processing',
  transcribing: 'status.transcribing',
  error: 'status.error',
};

/** The message key of the word that ends the bar. */
export function stateWordKey(state: RecordingState): MessageKey {
  return STATE_WORDS[state] ?? 'status.idle';
}

export const ERROR_LIMIT = 60;

/**
 * The error as the bar has room for it: at most 60 characters, a longer one
 * cut to 59 and an ellipsis. Counted in code points so a cut never splits
 * an emoji or other astral character in two.
 */
export function cutError(message: string): string {
  const characters = Array.from(message);
  if (characters.length <= ERROR_LIMIT) return message;
  return `${characters.slice(0, ERROR_LIMIT - 1).join('')}…`;
}

/** Whole seconds as mm:ss; minutes keep counting past 59 ("75:03"). */
export function elapsedClock(elapsedMs: number): string {
  const seconds = Math.floor(Math.max(0, elapsedMs) / 1000);
  const pad = (n: number) => String(n).padStart(2, '0');
  return `${pad(Math.floor(seconds / 60))}:${pad(seconds % 60)}`;
}
