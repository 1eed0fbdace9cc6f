// The controller's own failure messages; every other failure carries the
// core's message unchanged. The two hosts word theirs differently, and the
// pill never shows its text, only the error colour.

export const HOTKEY_NO_PROVIDER = 'no active provider configured';
export const HOTKEY_MISSING_KEY = 'missing api key — open settings';

export const HOME_NO_PROVIDER = 'No cloud provider configured';
export function homeMissingKey(label: string): string {
  return `Missing API key for ${label}`;
}

export { failureText as messageOf, reportSwallowed as logSwallowed } from '../report';
