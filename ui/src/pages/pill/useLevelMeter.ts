import { useEffect, type RefObject } from 'react';
import { barLook, nextDisplayed, restingDisplay } from './levelMeter';

/**
 * Draws the levels on the bars once per display frame while recording. The
 * bars are styled directly rather than through React: a re-render of the
 * pill sixty times a second would cost far more than the meter itself. When
 * not recording no frame is requested at all, and the bars' own height and
 * opacity are removed so the style sheet's look for the state applies.
 */
export function useLevelMeter(
  recording: boolean,
  getLevels: () => readonly number[],
  wave: RefObject<HTMLElement>,
): void {
  useEffect(() => {
    const bars = wave.current ? [...wave.current.children].filter(isStylable) : [];
    if (!recording || bars.length === 0) return;

    let displayed = restingDisplay();
    const draw = () => displayed.forEach((value, i) => paint(bars[i], value));
    draw();
    let frame = requestAnimationFrame(function onFrame() {
      displayed = nextDisplayed(displayed, getLevels());
      draw();
      frame = requestAnimationFrame(onFrame);
    });

    return () => {
      cancelAnimationFrame(frame);
      for (const bar of bars) {
        bar.style.removeProperty('height');
        bar.style.removeProperty('opacity');
      }
    };
  }, [recording, getLevels, wave]);
}

function paint(bar: HTMLElement | undefined, displayed: number): void {
  if (!bar) return;
  const look = barLook(displayed);
  bar.style.height = `${look.heightPercent}%`;
  bar.style.opacity = String(look.opacity);
}

function isStylable(element: Element): element is HTMLElement {
  return 'style' in element;
}
