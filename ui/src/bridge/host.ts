// The object the core injects into every page before any page script runs
// (hostScript.js, shipped in the bundle). Everything the pages ask of the
// core goes through it; nothing else in the pages may touch it directly.

/** The program's windows; the core tells each page which one it is in. */
export const WINDOW_LABELS = ['main', 'pill'] as const;
export type WindowLabel = (typeof WINDOW_LABELS)[number];

/** A rectangle in CSS pixels of the page, with the corner radius of the painted area. */
export interface WindowShape {
  x: number;
  y: number;
  width: number;
  height: number;
  radius: number;
}

/** Physical position of the window's outer top-left corner. */
export interface PhysicalPosition {
  x: number;
  y: number;
}

export interface HostWindow {
  label: WindowLabel;
  minimize(): Promise<void>;
  toggleMaximize(): Promise<void>;
  close(): Promise<void>;
  startDragging(): Promise<void>;
  scaleFactor(): Promise<number>;
  onMoved(handler: (position: PhysicalPosition) => void): () => void;
  setShape(shape: WindowShape | null): Promise<void>;
  setOpacity(opacity: number): Promise<void>;
  /** Tells the core the page has drawn itself: its window waits for this to appear. */
  rendered(): Promise<void>;
}

export interface BorvantaVoiceHost {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
  emit(event: string, payload?: unknown): Promise<void>;
  window: HostWindow;
  clipboard: {
    readText(): Promise<string>;
    writeText(text: string): Promise<void>;
  };
}

declare global {
  interface Window {
    borvantaVoice?: BorvantaVoiceHost;
  }
}

/** The message every core-bound call gives when the page runs in a plain browser. */
export const NOT_IN_DESKTOP_SHELL = 'Borvanta Voice is not running inside the desktop shell';

/**
 * Looks the host up at the moment of use rather than at import, so a page
 * module can be loaded before the host exists (tests install a fake one).
 */
export function findHost(): BorvantaVoiceHost | undefined {
  return typeof window === 'undefined' ? undefined : window.borvantaVoice;
}

export function isInsideDesktopShell(): boolean {
  return findHost() !== undefined;
}

/** The text of a failure, whatever shape the rejection took. */
export function failureMessage(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === 'string') return failure;
  return String(failure);
}

/** Logs a failure the caller chose to swallow, so it is still seen in the web console. */
export function logSwallowed(what: string, failure: unknown): void {
  console.warn(`${what} failed: ${failureMessage(failure)}`);
}
