import { useEffect, useRef } from 'react';
import { currentWindow } from '../../bridge';
import { swallowAndReport } from '../../report';
import { FADE_STEP_MS, fadeSteps } from './windowFade';

/**
 * Draws the whole pill window at `opacity`. The pill's own CSS opacity would
 * not show: the web view paints its transparent page over the page's old
 * pixels, so a fainter pill painted over a solid one still looks solid. The
 * window's opacity is drawn by the compositing manager instead.
 *
 * The first opacity is set at once; each later one is faded to in a few
 * steps, from wherever the window is, so a change in mid-fade carries on
 * smoothly.
 */
export function useWindowOpacity(opacity: number): void {
  const shown = useRef<number | null>(null);

  useEffect(() => {
    const win = currentWindow();
    const show = (value: number) => {
      shown.current = value;
      win.setOpacity(value).catch(swallowAndReport('window opacity'));
    };
    if (shown.current === null) {
      show(opacity);
      return;
    }
    const steps = fadeSteps(shown.current, opacity);
    if (steps.length === 0) return;
    let next = 0;
    const timer = setInterval(() => {
      show(steps[next++]);
      if (next === steps.length) clearInterval(timer);
    }, FADE_STEP_MS);
    return () => clearInterval(timer);
  }, [opacity]);
}
