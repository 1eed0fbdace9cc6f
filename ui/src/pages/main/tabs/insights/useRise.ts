import { useEffect, useState } from 'react';
import { GAUGE_RISE_MS, easeOutCubic } from './easing';

/**
 * The share (0 to 1) of a gauge's rise that is drawn now: it starts again
 * from 0 whenever one of `inputs` changes and reaches 1 after 900 ms.
 */
export function useRise(inputs: readonly unknown[]): number {
  const [share, setShare] = useState(0);
  useEffect(() => {
    setShare(0);
    const start = performance.now();
    let frame = requestAnimationFrame(function step(now) {
      const progress = (now - start) / GAUGE_RISE_MS;
      setShare(easeOutCubic(progress));
      if (progress < 1) frame = requestAnimationFrame(step);
    });
    return () => cancelAnimationFrame(frame);
  }, inputs);
  return share;
}
