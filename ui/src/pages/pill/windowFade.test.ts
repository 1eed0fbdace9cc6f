import { describe, expect, it } from 'vitest';
import { FADE_STEPS, fadeSteps } from './windowFade';

describe('fade steps', () => {
  it.each([
    ['fading out', 1, 0.2, 4, [0.8, 0.6, 0.4, 0.2]],
    ['coming back', 0.2, 1, 4, [0.4, 0.6, 0.8, 1]],
    ['rounded on the way', 0.95, 0.3, 3, [0.733, 0.517, 0.3]],
    ['in one step', 0.5, 1, 1, [1]],
    ['already there', 0.8, 0.8, 4, []],
  ])('%s from %f to %f in %i steps', (_, from, to, steps, expected) => {
    expect(fadeSteps(from, to, steps)).toEqual(expected);
  });

  it('ends exactly where it was going, whatever the rounding on the way', () => {
    const steps = fadeSteps(0.95, 0.3);
    expect(steps).toHaveLength(FADE_STEPS);
    expect(steps.at(-1)).toBe(0.3);
    expect([...steps].sort((a, b) => b - a)).toEqual(steps);
  });
});
