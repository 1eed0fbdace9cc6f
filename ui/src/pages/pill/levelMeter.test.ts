import { describe, expect, it } from 'vitest';
import { barLook, barTargets, nextDisplayed, smoothed } from './levelMeter';

describe('bar targets', () => {
  it.each([
    ['silence', [0], 0],
    ['a quiet level, stretched by the square root', [0.01], 0.45],
    ['a level that just fills the bar', [1 / 20.25], 1],
    ['a loud level, capped', [0.5], 1],
    ['a level out of range, read as silence', [-0.2], 0],
    ['a level that is no number, read as silence', [Number.NaN], 0],
  ])('%s', (_, levels, first) => {
    expect(barTargets(levels)[0]).toBeCloseTo(first, 10);
  });

  it('shows the last 24 levels oldest first, whatever is held', () => {
    const levels = Array.from({ length: 64 }, (_, i) => (i + 1) / 1000);
    const targets = barTargets(levels);
    expect(targets).toHaveLength(24);
    expect(targets[0]).toBeCloseTo(Math.sqrt(41 / 1000) * 4.5);
    expect(targets[23]).toBe(1); // sqrt(0.064) * 4.5 > 1
  });

  it('leaves the bars without a level at the end at zero', () => {
    const targets = barTargets([0.01, 0.04]);
    expect(targets.slice(0, 2).map((t) => +t.toFixed(6))).toEqual([0.45, 0.9]);
    expect(targets.slice(2)).toEqual(new Array(22).fill(0));
  });
});

describe('smoothing', () => {
  it.each([
    ['rises at once', 0.2, 0.9, 0.9],
    ['falls by three tenths of the gap', 1, 0, 0.7],
    ['falls part of the way to a lower target', 0.5, 0.3, 0.44],
    ['stays put on its target', 0.6, 0.6, 0.6],
  ])('%s', (_, displayed, target, next) => {
    expect(smoothed(displayed, target)).toBeCloseTo(next, 10);
  });

  it('moves every bar in one frame', () => {
    const next = nextDisplayed([0.5, 0.5, 0.1], [0.01, 0.04]);
    expect(next).toHaveLength(24);
    expect(next[0]).toBeCloseTo(0.485); // target 0.45: 0.7 * 0.5 + 0.3 * 0.45
    expect(next[1]).toBeCloseTo(0.9); // target 0.9: rises at once
    expect(next[2]).toBeCloseTo(0.07); // no level yet: falls towards 0
    expect(next[3]).toBe(0);
  });
});

describe('bar look', () => {
  it.each([
    [0, 3, 0.2],
    [0.5, 52, 0.6],
    [0.123, 15, 0.3],
    [1, 100, 1],
    [1.7, 100, 1],
  ])('a displayed value of %f is %i%% high at opacity %f', (displayed, heightPercent, opacity) => {
    expect(barLook(displayed)).toEqual({ heightPercent, opacity });
  });
});
