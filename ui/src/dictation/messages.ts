// The controller's own failure messages; every other failure carries the
// core's message unchanged. The two hosts word theirs differently, and the
// pill never shows its text, only the error colour.

export const HOTKEY_NO_PROVIDER = 'no active provider configured';
export const HOTKEY_MISSING_KEY = 'missing api key — open settings';

export const HOME_NO_PROVIDER = 'No cloud provider configured';
export function homeMissingKey(label: string): string {
  return `Missing API key for ${label}`;
}

/** The text of a failure, whatever shape the rejection took. */
export function messageOf(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === 'string') return failure;
  return String(failure);
}

/** For failures the controller chooses to swallow: still seen in the web console. */
export function logSwallowed(what: string, failure: unknown): void {
  console.warn(`${what} failed: ${messageOf(failure)}`);
}
