// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { installFakeHost, type FakeHost } from '../../bridge/testing/fakeHost';
import { mount, type Mounted } from '../../testing/mount';
import { useWindowOpacity } from './useWindowOpacity';
import { FADE_STEP_MS, FADE_STEPS, fadeSteps } from './windowFade';

const target = createStore<{ opacity: number }>(() => ({ opacity: 0.95 }));

function Probe() {
  useWindowOpacity(useStore(target, (s) => s.opacity));
  return null;
}

let fake: FakeHost | undefined;
let view: Mounted | undefined;
afterEach(() => {
  view?.unmount();
  view = undefined;
  fake?.uninstall();
  vi.useRealTimers();
});

function start(opacity: number) {
  vi.useFakeTimers();
  target.setState({ opacity });
  fake = installFakeHost({ label: 'pill' });
  view = mount(<Probe />);
}
const aimFor = (opacity: number) => act(() => target.setState({ opacity }));
const wait = (ms: number) =>
  act(() => {
    vi.advanceTimersByTime(ms);
  });
const asked = () => fake!.window.setOpacity.mock.calls.map(([opacity]) => opacity as number);
const FADE_MS = FADE_STEPS * FADE_STEP_MS;

describe('window opacity', () => {
  it('is set at once when the page appears', () => {
    start(0.95);
    expect(asked()).toEqual([0.95]);
  });

  it('fades to a new opacity step by step, then leaves the window alone', () => {
    start(0.95);
    aimFor(0.3);
    expect(asked()).toEqual([0.95]);
    wait(FADE_STEP_MS);
    expect(asked()).toEqual([0.95, fadeSteps(0.95, 0.3)[0]]);
    wait(10 * FADE_MS);
    expect(asked()).toEqual([0.95, ...fadeSteps(0.95, 0.3)]);
  });

  it('turns back from where a fade has got to', () => {
    start(0.95);
    aimFor(0.3);
    wait(3 * FADE_STEP_MS);
    const reached = asked().at(-1)!;
    expect(reached).toBe(fadeSteps(0.95, 0.3)[2]);

    aimFor(0.95);
    wait(10 * FADE_MS);
    expect(asked().slice(4)).toEqual(fadeSteps(reached, 0.95));
  });

  it('stops fading when the page goes', () => {
    start(0.95);
    aimFor(0.3);
    wait(FADE_STEP_MS);
    view!.unmount();
    view = undefined;
    wait(10 * FADE_MS);
    expect(asked()).toHaveLength(2);
  });
});
