// Renders a component into a container in the jsdom document and
// lets tests fire real DOM events at it, without a testing library.

import { act, type ReactElement } from 'react';
import { createRoot } from 'react-dom/client';

declare global {
  var IS_REACT_ACT_ENVIRONMENT: boolean | undefined;
}
globalThis.IS_REACT_ACT_ENVIRONMENT = true;

export interface Mounted {
  container: HTMLElement;
  /** The element with this data-testid, or matching this selector when it starts with "." or "[". */
  get(testIdOrSelector: string): HTMLElement;
  unmount(): void;
}

export function mount(element: ReactElement): Mounted {
  const container = document.createElement('div');
  document.body.appendChild(container);
  const root = createRoot(container);
  act(() => root.render(element));
  return {
    container,
    get(testIdOrSelector) {
      const selector = /^[.[]/.test(testIdOrSelector)
        ? testIdOrSelector
        : `[data-testid="${testIdOrSelector}"]`;
      const found = container.querySelector<HTMLElement>(selector);
      if (!found) throw new Error(`nothing matches ${selector}`);
      return found;
    },
    unmount() {
      act(() => root.unmount());
      container.remove();
    },
  };
}

/** Dispatches a mouse event the way a pointer would, inside React's act. */
export function press(target: Element, type: 'mousedown' | 'click', init: MouseEventInit = {}): void {
  act(() => {
    target.dispatchEvent(new MouseEvent(type, { bubbles: true, cancelable: true, button: 0, detail: 1, ...init }));
  });
}
