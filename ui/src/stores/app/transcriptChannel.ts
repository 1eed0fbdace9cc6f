import { emitPageEvent, onPageEvent, type Transcript, type Unsubscribe } from '../../bridge';

/**
 * How a window tells the others about a finished transcript, and hears of
 * theirs. Like the core, a channel delivers to every window, the sender
 * included.
 */
export interface TranscriptChannel {
  announce(transcript: Transcript): void;
  /** The payload is whatever another page sent: check it before trusting it. */
  listen(handler: (payload: unknown) => void): Unsubscribe;
}

/** Through the core's page-to-page event. */
export const pageEventTranscripts: TranscriptChannel = {
  announce: (transcript) => void emitPageEvent('bv:transcript-added', transcript),
  listen: (handler) => onPageEvent('bv:transcript-added', handler),
};

/**
 * Another window's transcript arrives as plain JSON; one with a missing or
 * mistyped field would break every screen that lists the history, so it is
 * only taken when it has the shape this page writes.
 */
export function isTranscript(value: unknown): value is Transcript {
  if (typeof value !== 'object' || value === null) return false;
  const t = value as Record<string, unknown>;
  return (
    typeof t.id === 'string' &&
    typeof t.text === 'string' &&
    typeof t.providerId === 'string' &&
    typeof t.model === 'string' &&
    typeof t.durationMs === 'number' &&
    typeof t.timestamp === 'number' &&
    (t.audioPath === undefined || typeof t.audioPath === 'string')
  );
}
