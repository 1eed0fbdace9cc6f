import { anchorPill, isInsideDesktopShell, movePill, setPillSize } from '../../bridge';
import { swallowAndReport } from '../../report';
import { settingsStore, type SettingsRecord } from '../../stores/settings';

/**
 * The window's own size, in logical pixels. It never changes: the pill grows
 * and shrinks inside it, and the rest of the window stays transparent.
 */
export const PILL_WINDOW_SIZE = { width: 128, height: 35 } as const;

type Placement = Pick<SettingsRecord, 'pillAnchor' | 'pillPosition'>;

/**
 * Sizes the pill window and puts it where the user wants it once the page
 * has loaded: at its anchor, or where it was last dragged to. The size comes
 * first because the anchor placement reads it. A free pill that was never
 * dragged stays where the core put it. A failure leaves the window where it
 * is, which is still usable.
 */
export async function placePillWindow(placement: Placement = settingsStore.getState()): Promise<void> {
  if (!isInsideDesktopShell()) return;
  await setPillSize(PILL_WINDOW_SIZE.width, PILL_WINDOW_SIZE.height).catch(swallowAndReport('pill size'));
  const { pillAnchor, pillPosition } = placement;
  if (pillAnchor !== 'free') {
    await anchorPill(pillAnchor).catch(swallowAndReport('pill anchor'));
  } else if (pillPosition.x !== 0 || pillPosition.y !== 0) {
    await movePill(pillPosition.x, pillPosition.y).catch(swallowAndReport('pill move'));
  }
}
