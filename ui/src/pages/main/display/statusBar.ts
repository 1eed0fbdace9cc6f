import type { MessageKey } from '../../../i18n';
import type { RecordingState } from '../../../stores/app/appStore';

export const STATUS_ERROR_MAX_CHARS = 60;

/**
 * The error as the status bar fits it: up to 60 characters, else 59 and an
 * ellipsis. Characters are code points, so an emoji is never cut in half.
 */
export function statusBarError(error: string): string {
  const chars = Array.from(error);
  if (chars.length <= STATUS_ERROR_MAX_CHARS) return error;
  return `${chars.slice(0, STATUS_ERROR_MAX_CHARS - 1).join('')}…`;
}

const STATE_WORDS: Readonly<Record<RecordingState, MessageKey>> = {
  idle: 'status.idle',
  recording: 'status.listening',
  processing: 'status.processing',
  transcribing: 'status.transcribing',
  error: 'status.error',
};

export function stateWordKey(state: RecordingState): MessageKey {
  return STATE_WORDS[state];
}
