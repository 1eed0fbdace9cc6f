import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { PillAnchor } from '../../stores/settings';
import { createPillPlacement, type PillPlacement } from './pillPlacement';

interface Start {
  anchor?: PillAnchor;
  position?: { x: number; y: number };
  /** Commands that fail, with the core's message. */
  failing?: Record<string, string>;
}

/**
 * The placement against a stand-in for the core and the settings. Like the
 * settings store, setting the anchor tells the placement at once.
 */
function setUp(start: Start = {}) {
  const calls: unknown[][] = [];
  const settings = { anchor: start.anchor ?? 'bottom-center', position: start.position ?? { x: 0, y: 0 } };
  const command = (name: string) => async (...args: unknown[]) => {
    calls.push([name, ...args]);
    const failure = start.failing?.[name];
    if (failure) throw new Error(failure);
  };
  const report = vi.fn();
  const placement: PillPlacement = createPillPlacement({
    now: () => Date.now(),
    setPillSize: command('set_pill_size'),
    movePill: command('move_pill'),
    anchorPill: command('anchor_pill'),
    scaleFactor: async () => 1.25,
    anchor: () => settings.anchor,
    position: () => settings.position,
    setAnchor(anchor) {
      const changed = anchor !== settings.anchor;
      settings.anchor = anchor;
      if (changed) placement.onAnchorChanged(anchor);
    },
    setPosition(position) {
      settings.position = position;
    },
    report,
  });
  /** The user picks an anchor in the main window. */
  const choose = (anchor: PillAnchor) => {
    settings.anchor = anchor;
    placement.onAnchorChanged(anchor);
  };
  return { placement, calls, settings, report, choose };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('pill placement at load', () => {
  it.each([
    ['an anchor', 'top-right', { x: 0, y: 0 }, [['anchor_pill', 'top-right']]],
    ['where it was dragged', 'free', { x: -40, y: 812.5 }, [['move_pill', -40, 812.5]]],
    ['nowhere new when free but never dragged', 'free', { x: 0, y: 0 }, []],
  ] as const)('sizes the window, then puts it at %s', async (_, anchor, position, placed) => {
    const { placement, calls } = setUp({ anchor, position });
    await placement.load();
    expect(calls).toEqual([['set_pill_size', 128, 35], ...placed]);
  });

  it('still places the pill when sizing fails, and reports both failures', async () => {
    const { placement, calls, report } = setUp({
      failing: { set_pill_size: 'no pill window', anchor_pill: 'no current monitor' },
    });
    await expect(placement.load()).resolves.toBeUndefined();
    expect(calls.map(([name]) => name)).toEqual(['set_pill_size', 'anchor_pill']);
    expect(report.mock.calls.map(([what, failure]) => [what, (failure as Error).message])).toEqual([
      ['pill size', 'no pill window'],
      ['pill anchor', 'no current monitor'],
    ]);
  });
});

describe('dragging the pill', () => {
  it('stores the last position 250 ms after the last move and frees the anchor', async () => {
    const { placement, calls, settings } = setUp();
    vi.advanceTimersByTime(1000);
    placement.onMoved({ x: 100, y: 100 });
    vi.advanceTimersByTime(200);
    placement.onMoved({ x: 250, y: 500 });
    await vi.advanceTimersByTimeAsync(249);
    expect(settings).toEqual({ anchor: 'bottom-center', position: { x: 0, y: 0 } });
    await vi.advanceTimersByTimeAsync(1);
    // Physical pixels over a scale of 1.25; the window stays where the drag left it.
    expect(settings).toEqual({ anchor: 'free', position: { x: 200, y: 400 } });
    expect(calls).toEqual([]);
  });

  it('keeps a free pill free and only updates its position', async () => {
    const { placement, calls, settings } = setUp({ anchor: 'free', position: { x: 8, y: 8 } });
    placement.onMoved({ x: 50, y: 75 });
    await vi.advanceTimersByTimeAsync(250);
    expect(settings).toEqual({ anchor: 'free', position: { x: 40, y: 60 } });
    expect(calls).toEqual([]);
  });

  it.each([
    ['at load', (s: ReturnType<typeof setUp>) => s.placement.load()],
    ['after an anchor is chosen', (s: ReturnType<typeof setUp>) => s.choose('top-left')],
    ['after a free position is restored', (s: ReturnType<typeof setUp>) => {
      s.settings.position = { x: 300, y: 300 };
      s.choose('free');
    }],
  ])('ignores the moves of our own placement for 700 ms %s', async (_, place) => {
    const s = setUp();
    // Some placements are done at once, others when their promise settles.
    await Promise.resolve(place(s));
    const anchor = s.settings.anchor;
    await vi.advanceTimersByTimeAsync(699);
    s.placement.onMoved({ x: 1, y: 2 });
    await vi.advanceTimersByTimeAsync(1000);
    expect(s.settings.anchor).toBe(anchor);

    s.placement.onMoved({ x: 10, y: 20 });
    await vi.advanceTimersByTimeAsync(250);
    expect(s.settings).toEqual({ anchor: 'free', position: { x: 8, y: 16 } });
  });
});

describe('choosing an anchor', () => {
  it('anchors the pill again after a drag freed it', async () => {
    const { placement, calls, choose, settings } = setUp({ anchor: 'top-left' });
    placement.onMoved({ x: 10, y: 10 });
    await vi.advanceTimersByTimeAsync(250);
    expect(settings.anchor).toBe('free');
    expect(calls).toEqual([]); // freed by the drag: nothing to move

    choose('bottom-right');
    expect(calls).toEqual([['anchor_pill', 'bottom-right']]);
  });

  it.each([
    ['moves it to its stored free position', { x: 300, y: 40 }, [['move_pill', 300, 40]]],
    ['leaves it alone when it was never dragged', { x: 0, y: 0 }, []],
  ])('choosing free %s', (_, position, expected) => {
    const { calls, choose, settings } = setUp({ anchor: 'center', position });
    choose('free');
    expect(settings.anchor).toBe('free');
    expect(calls).toEqual(expected);
  });
});

describe('the micro style', () => {
  it.each([
    ['free', 'micro', 'bottom-center', [['anchor_pill', 'bottom-center']]],
    ['top-right', 'micro', 'top-right', []],
    ['free', 'compact', 'free', []],
  ] as const)('from anchor %s, style %s leaves the anchor %s', (anchor, style, after, placed) => {
    const { placement, calls, settings } = setUp({ anchor, position: { x: 5, y: 5 } });
    placement.onStyleChanged(style);
    expect(settings.anchor).toBe(after);
    expect(calls).toEqual(placed);
  });
});
