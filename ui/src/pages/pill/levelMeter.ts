import { BAR_COUNT } from './pillLook';

// The arithmetic of the pill's level meter, apart from the frame loop that
// drives it. Displayed values rise at once to a louder level and fall back
// smoothly, so speech reads as lively bars rather than flicker.

/** What each bar aims for: the last BAR_COUNT levels, oldest first; missing ones at the end read 0. */
export function barTargets(levels: readonly number[]): number[] {
  const recent = levels.slice(-BAR_COUNT);
  return Array.from({ length: BAR_COUNT }, (_, i) => targetOf(recent[i] ?? 0));
}

/** Quiet speech sits around 0.01 to 0.05 RMS, so the square root is stretched to fill the bar. */
function targetOf(level: number): number {
  const value = Number.isFinite(level) && level > 0 ? level : 0;
  return Math.min(1, Math.sqrt(value) * 4.5);
}

/** Instant rise, smooth fall. */
export function smoothed(displayed: number, target: number): number {
  return target > displayed ? target : 0.7 * displayed + 0.3 * target;
}

/** One display frame: every bar moves towards its target. */
export function nextDisplayed(displayed: readonly number[], levels: readonly number[]): number[] {
  return barTargets(levels).map((target, i) => smoothed(displayed[i] ?? 0, target));
}

export interface BarLook {
  /** Per cent of the wave's height, whole. */
  heightPercent: number;
  /** Two decimals. */
  opacity: number;
}

export function barLook(displayed: number): BarLook {
  const e = Math.min(1, displayed);
  return {
    heightPercent: Math.round(3 + 97 * e),
    opacity: Math.round((0.2 + 0.8 * e) * 100) / 100,
  };
}

export const restingDisplay = (): number[] => new Array<number>(BAR_COUNT).fill(0);
