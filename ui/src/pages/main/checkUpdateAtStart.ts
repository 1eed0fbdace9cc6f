import type { UpdateInfo } from '../../bridge';
import { reportSwallowed } from '../../report';
import type { PendingUpdate } from '../../stores/app';

/**
 * Once per start of the main window, when the user asked for it: a newer
 * release found becomes the window's pending update, which the About tab
 * then offers. Failures only reach the console.
 */
export async function checkUpdateAtStart(
  autoUpdate: boolean,
  check: () => Promise<UpdateInfo | null>,
  setPendingUpdate: (update: PendingUpdate) => void,
): Promise<void> {
  if (!autoUpdate) return;
  try {
    const found = await check();
    if (found) setPendingUpdate({ version: found.version, body: found.body ?? null });
  } catch (failure) {
    reportSwallowed('update check at start', failure);
  }
}
