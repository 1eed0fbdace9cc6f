import { anchorPill, isInsideDesktopShell, setPillSize } from '../../bridge';

/**
 * The window's own size, in logical pixels. It never changes: the pill grows
 * and shrinks inside it, and the rest of the window stays transparent.
 */
export const PILL_WINDOW_SIZE = { width: 128, height: 35 } as const;

const STARTING_ANCHOR = 'bottom-center';

/**
 * Sizes the pill window and puts it in place once the page has loaded. The
 * size comes first because the anchor placement reads it. A failure leaves
 * the window where the core put it, which is still usable.
 */
export async function placePillWindow(): Promise<void> {
  if (!isInsideDesktopShell()) return;
  await setPillSize(PILL_WINDOW_SIZE.width, PILL_WINDOW_SIZE.height).catch(logFailure('pill size'));
  await anchorPill(STARTING_ANCHOR).catch(logFailure('pill anchor'));
}

function logFailure(what: string) {
  return (failure: unknown) => console.warn(`${what} failed:`, failure);
}
