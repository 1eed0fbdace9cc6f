import type { PillAppState, PillStateSource } from './pillAppState';

// Stands in for this window's app state until the dictation controller's
// store is connected in main.tsx: the pill simply stays idle. While it is in
// use, and only then, the page offers `window.__bvPillPreview(state)` so that
// a WebDriver session can show the pill's other states for a look at them.

declare global {
  interface Window {
    __bvPillPreview?: (state: Partial<PillAppState>) => void;
  }
}

const IDLE: PillAppState = { recordingState: 'idle', recordingLevels: [], error: null };

export function placeholderAppState(target: Window = window): PillStateSource {
  let state = IDLE;
  const listeners = new Set<() => void>();
  target.__bvPillPreview = (next) => {
    state = { ...state, ...next };
    listeners.forEach((listener) => listener());
  };
  return {
    getState: () => state,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
