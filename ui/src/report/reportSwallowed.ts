// The one way the pages and their stores report a failure they choose to
// swallow: the screen keeps working, and the failure still shows in the web
// console, always in the same shape ("{what} failed: {message}").

/** The text of a failure, whatever shape the rejection took. */
export function failureText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === 'string') return failure;
  return String(failure);
}

/** Logs a swallowed failure of `what` (an action, in a few words) to the web console. */
export function reportSwallowed(what: string, failure: unknown): void {
  console.warn(`${what} failed: ${failureText(failure)}`);
}

/** A rejection handler for `promise.catch(...)` that reports and swallows. */
export function swallowAndReport(what: string): (failure: unknown) => void {
  return (failure) => reportSwallowed(what, failure);
}
