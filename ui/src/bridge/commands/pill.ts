import { invokeCommand } from '../invokeCommand';
import type { PillPosition } from '../types';

// Positions and sizes are logical pixels.

export async function showPill(): Promise<void> {
  await invokeCommand('show_pill', {});
}

export async function hidePill(): Promise<void> {
  await invokeCommand('hide_pill', {});
}

export async function movePill(x: number, y: number): Promise<void> {
  await invokeCommand('move_pill', { x, y });
}

/** Places the pill by an anchor name such as "bottom-center"; "free" leaves it where it is. */
export async function anchorPill(anchor: string): Promise<void> {
  await invokeCommand('anchor_pill', { anchor });
}

export async function setPillAlwaysOnTop(on: boolean): Promise<void> {
  await invokeCommand('set_pill_always_on_top', { on });
}

/** Width and height must be whole numbers; the core rejects anything else. */
export async function setPillSize(width: number, height: number): Promise<void> {
  await invokeCommand('set_pill_size', { width, height });
}

export async function resetPillPosition(): Promise<void> {
  await invokeCommand('reset_pill_position', {});
}

export function getPillPosition(): Promise<PillPosition | null> {
  return invokeCommand('get_pill_position', {});
}
