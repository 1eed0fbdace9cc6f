/** A fade of the pill window runs in this many opacity changes ... */
export const FADE_STEPS = 8;
/** ... this far apart: about a third of a second in all. */
export const FADE_STEP_MS = 40;

/**
 * The opacities a window passes through on its way from `from` to `to`, one
 * per step, evenly spaced and ending exactly at `to`; none when there is no
 * way to go.
 */
export function fadeSteps(from: number, to: number, steps: number = FADE_STEPS): number[] {
  if (from === to) return [];
  const count = Math.max(1, Math.round(steps));
  return Array.from({ length: count }, (_, i) =>
    i === count - 1 ? to : Math.round((from + ((to - from) * (i + 1)) / count) * 1000) / 1000,
  );
}
