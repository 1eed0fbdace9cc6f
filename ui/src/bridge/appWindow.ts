import { findHost, type PhysicalPosition, type WindowLabel, type WindowShape } from './host';
import type { Unsubscribe } from './subscribe';

/** The window this page is drawn in. */
export interface AppWindow {
  /** null outside the desktop shell. */
  readonly label: WindowLabel | null;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  close(): Promise<void>;
  /** Call from a primary-button mousedown; the window then follows the pointer. */
  startDragging(): Promise<void>;
  scaleFactor(): Promise<number>;
  onMoved(handler: (position: PhysicalPosition) => void): Unsubscribe;
  /** The painted area in CSS pixels, or null for the whole window. */
  setShape(shape: WindowShape | null): Promise<void>;
  /**
   * How opaque the whole window is drawn, from 0 to 1. Needs a compositing
   * manager; the page's own CSS opacity does not show in a transparent window.
   */
  setOpacity(opacity: number): Promise<void>;
  /** Tells the core the page has drawn its first screen; the window appears then. */
  rendered(): Promise<void>;
}

const resolved = async () => {};

/**
 * Outside the desktop shell the browser owns the window: these operations do
 * nothing and the scale is 1, so page code needs no special case.
 */
const browserWindow: AppWindow = {
  label: null,
  minimize: resolved,
  toggleMaximize: resolved,
  close: resolved,
  startDragging: resolved,
  scaleFactor: () => Promise.resolve(1),
  onMoved: () => () => {},
  setShape: resolved,
  setOpacity: resolved,
  rendered: resolved,
};

export function currentWindow(): AppWindow {
  const host = findHost();
  if (!host) return browserWindow;
  const win = host.window;
  return {
    label: win.label,
    minimize: () => win.minimize(),
    toggleMaximize: () => win.toggleMaximize(),
    close: () => win.close(),
    startDragging: () => win.startDragging(),
    scaleFactor: () => win.scaleFactor(),
    onMoved: (handler) => win.onMoved(handler),
    setShape: (shape) => win.setShape(shape),
    setOpacity: (opacity) => win.setOpacity(opacity),
    rendered: () => win.rendered(),
  };
}
