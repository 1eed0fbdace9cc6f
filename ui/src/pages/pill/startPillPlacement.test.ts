// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost } from '../../bridge/testing/fakeHost';
import { SETTINGS_DEFAULTS, settingsStore } from '../../stores/settings';
import { startPillPlacement } from './startPillPlacement';

let fake: FakeHost | undefined;
let stop: (() => void) | undefined;
afterEach(() => {
  stop?.();
  fake?.uninstall();
  vi.useRealTimers();
  settingsStore.setState({ ...SETTINGS_DEFAULTS });
});

const commands = (host: FakeHost) => host.invocations.map(({ command, args }) => [command, args]);

describe('pill placement in the page', () => {
  it('places the window at load, turns a drag into a free position and follows the settings', async () => {
    vi.useFakeTimers();
    settingsStore.setState({ pillAnchor: 'top-right' });
    const host = (fake = installFakeHost({ label: 'pill' }));
    stop = startPillPlacement(settingsStore);
    await vi.advanceTimersByTimeAsync(0);
    expect(commands(host)).toEqual([
      ['set_pill_size', { width: 128, height: 35 }],
      ['anchor_pill', { anchor: 'top-right' }],
    ]);

    await vi.advanceTimersByTimeAsync(700);
    host.move({ x: 500, y: 250 });
    await vi.advanceTimersByTimeAsync(250);
    const { pillAnchor, pillPosition } = settingsStore.getState();
    expect({ pillAnchor, pillPosition }).toEqual({ pillAnchor: 'free', pillPosition: { x: 400, y: 200 } });

    host.invocations.length = 0;
    settingsStore.getState().setPillStyle('micro');
    await vi.advanceTimersByTimeAsync(0);
    expect(settingsStore.getState().pillAnchor).toBe('bottom-center');
    expect(commands(host)).toEqual([['anchor_pill', { anchor: 'bottom-center' }]]);
  });

  it('does nothing in a plain browser', () => {
    const spy = vi.spyOn(settingsStore, 'subscribe');
    stop = startPillPlacement(settingsStore);
    expect(spy).not.toHaveBeenCalled();
  });
});
