import type { PhysicalPosition } from '../../bridge';
import type { PillAnchor, PillStyle } from '../../stores/settings';

// Where the pill window goes: at load, when the user picks an anchor, and
// after the user drags it. The window reports every move, including the ones
// this page asks for, so moves right after our own placement are ignored;
// without that, picking an anchor would read as a drag and free the pill.

/**
 * The window's own size, in logical pixels. It never changes: the pill grows
 * and shrinks inside it, and the rest of the window stays transparent.
 */
export const PILL_WINDOW_SIZE = { width: 128, height: 35 } as const;

/** How long moves are taken as the result of our own placement. */
export const PLACEMENT_SETTLE_MS = 700;
/** A drag counts as finished when the window has not moved for this long. */
export const DRAG_SETTLE_MS = 250;

/** What the placement needs from the window, the core and the settings. */
export interface PlacementPort {
  now(): number;
  setPillSize(width: number, height: number): Promise<void>;
  movePill(x: number, y: number): Promise<void>;
  anchorPill(anchor: string): Promise<void>;
  scaleFactor(): Promise<number>;
  anchor(): PillAnchor;
  position(): { x: number; y: number };
  setAnchor(anchor: PillAnchor): void;
  setPosition(position: { x: number; y: number }): void;
  /** A failure the placement carries on after. */
  report(what: string, failure: unknown): void;
}

export interface PillPlacement {
  /** Sizes the window, then places it by the stored anchor. */
  load(): Promise<void>;
  onMoved(position: PhysicalPosition): void;
  onAnchorChanged(anchor: PillAnchor): void;
  onStyleChanged(style: PillStyle): void;
  dispose(): void;
}

export function createPillPlacement(port: PlacementPort): PillPlacement {
  let ignoreMovesUntil = -Infinity;
  let dragSettle: ReturnType<typeof setTimeout> | undefined;
  let freedByDrag = false;

  const place = (anchor: PillAnchor): Promise<void> => {
    if (anchor === 'free') {
      const { x, y } = port.position();
      // (0, 0) means never dragged: the core's own placement stands.
      if (x === 0 && y === 0) return Promise.resolve();
      ignoreMovesUntil = port.now() + PLACEMENT_SETTLE_MS;
      return port.movePill(x, y).catch((failure) => port.report('pill move', failure));
    }
    ignoreMovesUntil = port.now() + PLACEMENT_SETTLE_MS;
    return port.anchorPill(anchor).catch((failure) => port.report('pill anchor', failure));
  };

  const finishDrag = async (physical: PhysicalPosition) => {
    let scale: number;
    try {
      scale = await port.scaleFactor();
    } catch (failure) {
      port.report('pill scale', failure);
      return;
    }
    port.setPosition({ x: physical.x / scale, y: physical.y / scale });
    if (port.anchor() !== 'free') {
      freedByDrag = true;
      port.setAnchor('free');
    }
  };

  return {
    async load() {
      ignoreMovesUntil = port.now() + PLACEMENT_SETTLE_MS;
      // The size first: the anchor placement reads it.
      await port
        .setPillSize(PILL_WINDOW_SIZE.width, PILL_WINDOW_SIZE.height)
        .catch((failure) => port.report('pill size', failure));
      await place(port.anchor());
    },

    onMoved(position) {
      if (port.now() < ignoreMovesUntil) return;
      clearTimeout(dragSettle);
      dragSettle = setTimeout(() => void finishDrag(position), DRAG_SETTLE_MS);
    },

    onAnchorChanged(anchor) {
      const byDrag = freedByDrag;
      freedByDrag = false;
      // The window is already where the drag left it.
      if (anchor === 'free' && byDrag) return;
      void place(anchor);
    },

    onStyleChanged(style) {
      // The micro pill cannot be dragged, so it is never left free.
      if (style === 'micro' && port.anchor() === 'free') port.setAnchor('bottom-center');
    },

    dispose() {
      clearTimeout(dragSettle);
    },
  };
}
