// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { installFakeHost, type FakeHost } from '../../bridge/testing/fakeHost';
import { SETTINGS_DEFAULTS, settingsStore } from '../../stores/settings';
import { startPillWindowSettings } from './startPillWindowSettings';

let fake: FakeHost | undefined;
let stop: (() => void) | undefined;
afterEach(() => {
  stop?.();
  fake?.uninstall();
  settingsStore.setState({ ...SETTINGS_DEFAULTS });
});

const settled = () => new Promise((resolve) => setTimeout(resolve));

function start(settings: { pillAlwaysOnTop?: boolean; showPillOnLaunch?: boolean }) {
  settingsStore.setState(settings);
  fake = installFakeHost({ label: 'pill' });
  stop = startPillWindowSettings(settingsStore, document);
  return fake;
}

const calls = (host: FakeHost) => host.invocations.map(({ command, args }) => [command, args]);

describe('pill window settings at load', () => {
  it.each([
    ['shown and on top', { pillAlwaysOnTop: true, showPillOnLaunch: true }, [['set_pill_always_on_top', { on: true }]]],
    [
      'hidden and not on top',
      { pillAlwaysOnTop: false, showPillOnLaunch: false },
      [['hide_pill', {}], ['set_pill_always_on_top', { on: false }]],
    ],
  ])('%s', async (_, settings, expected) => {
    const host = start(settings);
    await settled();
    expect(calls(host)).toEqual(expected);
  });
});

describe('always on top', () => {
  it.each([
    ['the setting changes', () => settingsStore.getState().setPillAlwaysOnTop(false), false],
    ['the hotkey has shown the pill', () => fake!.fire('hotkey:down'), true],
    ['the page becomes visible', () => document.dispatchEvent(new Event('visibilitychange')), true],
  ])('is applied again when %s', async (_, happen, on) => {
    const host = start({ pillAlwaysOnTop: true });
    await settled();
    host.invocations.length = 0;
    happen();
    await settled();
    expect(calls(host)).toEqual([['set_pill_always_on_top', { on }]]);
  });

  it('is not touched by other settings, nor after it stops', async () => {
    const host = start({ pillAlwaysOnTop: true });
    await settled();
    host.invocations.length = 0;
    settingsStore.getState().setPillOpacity(0.5);
    stop!();
    stop = undefined;
    fake!.fire('hotkey:down');
    settingsStore.getState().setPillAlwaysOnTop(false);
    await settled();
    expect(calls(host)).toEqual([]);
  });
});
