import { useLayoutEffect, type RefObject } from 'react';
import { currentWindow, type WindowShape } from '../../bridge';
import { swallowAndReport } from '../../report';

/**
 * Tells the core which part of the window the pill paints, and the core cuts
 * the window to it. Without a compositing manager that keeps the transparent
 * corners from showing black; with one, it hides what the web view leaves of
 * a larger pill, since it paints each change over the page's old pixels. Sent
 * again whenever the pill's size changes, since its styles grow and shrink it
 * inside the fixed window.
 */
export function useWindowShape(ref: RefObject<HTMLElement>): void {
  useLayoutEffect(() => {
    const element = ref.current;
    if (!element) return;

    const report = () => {
      currentWindow()
        .setShape(shapeOf(element))
        .catch(swallowAndReport('window shape'));
    };

    report();
    if (typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(report);
    observer.observe(element);
    return () => observer.disconnect();
  }, [ref]);
}

export function shapeOf(element: HTMLElement): WindowShape {
  const rect = element.getBoundingClientRect();
  const radius = Number.parseFloat(getComputedStyle(element).borderTopLeftRadius);
  return {
    x: rect.x,
    y: rect.y,
    width: rect.width,
    height: rect.height,
    radius: Number.isFinite(radius) ? radius : 0,
  };
}
