import { useEffect, useState, type RefObject } from 'react';

/** The element's content width, followed as the window resizes; 0 until measured. */
export function useWidth(element: RefObject<HTMLElement>): number {
  const [width, setWidth] = useState(0);
  useEffect(() => {
    const target = element.current;
    // The observer reports the first width as soon as it starts to observe.
    if (!target || typeof ResizeObserver === 'undefined') return;
    const observer = new ResizeObserver(([entry]) => setWidth(entry.contentRect.width));
    observer.observe(target);
    return () => observer.disconnect();
  }, [element]);
  return width;
}
