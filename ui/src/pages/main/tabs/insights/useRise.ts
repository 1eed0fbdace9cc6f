import { useEffect, useState } from 'react';
import { GAUGE_RISE_MS, easeOutCubic } from './easing';

/**
 * The share (0 to 1) of a gauge's rise that is drawn now: it starts again
 * from 0 whenever the value or the maximum changes and reaches 1 after 900 ms.
 */
export function useRise(value: number, max: number): number {
  const [share, setShare] = useState(0);
  // The rise restarts on this render, so the new value never shows at its old share.
  const [risingFor, setRisingFor] = useState({ value, max });
  if (risingFor.value !== value || risingFor.max !== max) {
    setRisingFor({ value, max });
    setShare(0);
  }
  useEffect(() => {
    const start = performance.now();
    let frame = requestAnimationFrame(function step(now) {
      const progress = (now - start) / GAUGE_RISE_MS;
      setShare(easeOutCubic(progress));
      if (progress < 1) frame = requestAnimationFrame(step);
    });
    return () => cancelAnimationFrame(frame);
  }, [value, max]);
  return share;
}
