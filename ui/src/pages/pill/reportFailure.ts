/**
 * The one place the pill page reports a failure it carries on after. The
 * pill has no room for a message, so it goes to the web console.
 */
export function reportFailure(what: string, failure: unknown): void {
  const message = failure instanceof Error ? failure.message : String(failure);
  console.warn(`${what} failed: ${message}`);
}
