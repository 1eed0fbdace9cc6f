// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost } from '../../bridge/testing/fakeHost';
import { mount, press, type Mounted } from '../../testing/mount';
import type { PillStyle } from '../../stores/settings';
import { Pill, type PillProps } from './Pill';
import { settingsStore, SETTINGS_DEFAULTS } from '../../stores/settings';
import type { PillAppState, RecordingState } from './pillAppState';
import { PillWindow } from './PillWindow';
import { createStore } from 'zustand/vanilla';
import { suppressContextMenu } from './suppressContextMenu';
import { FADE_STEP_MS, FADE_STEPS } from './windowFade';

/** A window's app state as the pill reads it, set directly by the test. */
function testAppState() {
  return createStore<PillAppState>(() => ({ recordingState: 'idle', recordingLevels: [], error: null }));
}

let fake: FakeHost | undefined;
let view: Mounted | undefined;
afterEach(() => {
  view?.unmount();
  view = undefined;
  fake?.uninstall();
  fake = undefined;
  vi.useRealTimers();
  vi.restoreAllMocks();
  settingsStore.setState({ ...SETTINGS_DEFAULTS });
});

const noLevels = () => [];

function props(overrides: Partial<PillProps> = {}): PillProps {
  return {
    recordingState: 'idle',
    error: null,
    getLevels: noLevels,
    pillStyle: 'expanded',
    themeName: 'borvanta',
    ...overrides,
  };
}

const pillOf = (mounted: Mounted) => mounted.get('.bv-pill');
const barsOf = (mounted: Mounted) => [...mounted.container.querySelectorAll<HTMLElement>('.bv-bar')];

describe('pill element', () => {
  const states: [RecordingState, string, boolean][] = [
    ['idle', 'idle', false],
    ['recording', 'recording', true],
    ['processing', 'transcribing', false],
    ['transcribing', 'transcribing', false],
    ['error', 'error', false],
  ];
  const styles: [PillStyle | undefined, string][] = [
    ['expanded', 'a'],
    ['compact', 'b'],
    ['micro', 'c'],
    [undefined, 'a'],
  ];

  it.each(states.flatMap((state) => styles.map((style) => [...state, ...style] as const)))(
    'state %s draws as %s (pulse %s), style %s as %s',
    (recordingState, dataState, pulses, pillStyle, dataStyle) => {
      view = mount(<Pill {...props({ recordingState, pillStyle })} />);
      const pills = view.container.querySelectorAll('.bv-pill');
      expect(pills).toHaveLength(1);
      const pill = pills[0] as HTMLElement;
      expect({ ...pill.dataset }).toEqual({ state: dataState, style: dataStyle, size: 'small' });
      expect(pill.classList.contains('bv-pulse')).toBe(pulses);

      const [circle, waveWrap] = [...pill.children] as HTMLElement[];
      expect(pill.children).toHaveLength(2);
      expect(circle.className).toBe('bv-mic-circle');
      const logo = circle.querySelector('img')!;
      expect([logo.className, logo.getAttribute('draggable')]).toEqual(['bv-logo', 'false']);
      expect(waveWrap.className).toBe('bv-wave-wrap');
      const wave = waveWrap.firstElementChild as HTMLElement;
      expect(wave.className).toBe('bv-wave');
      const bars = [...wave.children] as HTMLElement[];
      expect(bars.map((bar) => bar.className)).toEqual(new Array(24).fill('bv-bar'));
      expect(bars.map((bar) => bar.style.getPropertyValue('--i'))).toEqual(bars.map((_, i) => String(i)));
    },
  );

  it.each([
    ['borvanta', '/borvanta-icon.png'],
    ['mono-dark', '/borvanta-icon.png'],
    ['mono-light', '/borvanta-icon-mono-light.png'],
    ['nord', '/borvanta-icon-nord.png'],
    ['no-longer-there', '/borvanta-icon.png'],
  ])('with theme %s shows %s', (themeName, logo) => {
    view = mount(<Pill {...props({ themeName })} />);
    expect(view.get('.bv-logo').getAttribute('src')).toBe(logo);
  });

  it('says what went wrong, as plain text, only while in error', () => {
    const message = '<b>OpenAI</b>: invalid api key';
    view = mount(<Pill {...props({ recordingState: 'error', error: message })} />);
    expect(pillOf(view).title).toBe(message);
    expect(pillOf(view).querySelector('b')).toBeNull();
    view.unmount();
    view = mount(<Pill {...props({ recordingState: 'idle', error: message })} />);
    expect(pillOf(view).hasAttribute('title')).toBe(false);
  });
});

describe('"Nothing heard"', () => {
  it('is said in place of the wave while idle, in the display language, and gone when a take starts', () => {
    const appState = testAppState();
    view = mount(<PillWindow appState={appState} />);
    const notice = () => view!.container.querySelector('.bv-notice')?.textContent ?? null;

    act(() => appState.setState({ notice: 'nothingHeard' }));
    expect(notice()).toBe('Nothing heard');
    expect(pillOf(view).dataset.notice).toBe('nothing-heard');

    act(() => appState.setState({ recordingState: 'recording' }));
    expect(notice()).toBeNull();
    expect(pillOf(view).hasAttribute('data-notice')).toBe(false);
  });
});

describe('level meter', () => {
  const frame = () =>
    act(() => {
      vi.advanceTimersByTime(16);
    });

  it('draws the levels while recording and gives the bars back to the style sheet after', () => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame'] });
    const appState = testAppState();
    const preview = (state: Partial<PillAppState>) => act(() => appState.setState(state));
    view = mount(<PillWindow appState={appState} />);
    const look = () => barsOf(view!).map((bar) => [bar.style.height, bar.style.opacity]);

    preview({ recordingState: 'recording', recordingLevels: [0.01, 0.04] });
    // Entering recording starts every bar at zero.
    expect(look()).toEqual(new Array(24).fill(['3%', '0.2']));
    frame();
    expect(look().slice(0, 3)).toEqual([['47%', '0.56'], ['90%', '0.92'], ['3%', '0.2']]);

    preview({ recordingLevels: [0, 0] });
    frame();
    // Falling: seven tenths of what was shown.
    expect(look().slice(0, 2)).toEqual([['34%', '0.45'], ['64%', '0.7']]);

    preview({ recordingState: 'transcribing' });
    expect(look()).toEqual(new Array(24).fill(['', '']));

    // Back to recording: from zero again, not from where the bars were.
    preview({ recordingState: 'recording', recordingLevels: [0.04] });
    expect(look()[0]).toEqual(['3%', '0.2']);
  });

  it('asks for no display frames unless recording', () => {
    const frames = vi.spyOn(window, 'requestAnimationFrame');
    for (const recordingState of ['idle', 'processing', 'transcribing', 'error'] as const) {
      view = mount(<Pill {...props({ recordingState })} />);
      view.unmount();
    }
    view = undefined;
    expect(frames).not.toHaveBeenCalled();
  });
});

describe('pill window', () => {
  it('fades an idle window after 3 s with auto-hide on, and shows it again when there is work', () => {
    vi.useFakeTimers();
    fake = installFakeHost({ label: 'pill' });
    settingsStore.setState({ pillOpacity: 0.8, pillAutoHide: true });
    const appState = testAppState();
    view = mount(<PillWindow appState={appState} />);
    const opacity = () => fake!.window.setOpacity.mock.lastCall?.[0];
    const fade = () =>
      act(() => {
        vi.advanceTimersByTime(FADE_STEPS * FADE_STEP_MS);
      });

    expect(opacity()).toBe(0.8);
    act(() => {
      vi.advanceTimersByTime(2999);
    });
    expect(opacity()).toBe(0.8);
    act(() => {
      vi.advanceTimersByTime(1);
    });
    fade();
    expect(opacity()).toBe(0.3);

    act(() => appState.setState({ recordingState: 'recording' }));
    fade();
    expect(opacity()).toBe(0.8);
    act(() => {
      vi.advanceTimersByTime(10_000);
    });
    expect(opacity()).toBe(0.8);

    act(() => settingsStore.setState({ pillAutoHide: false }));
    act(() => appState.setState({ recordingState: 'idle' }));
    act(() => {
      vi.advanceTimersByTime(10_000);
    });
    expect(opacity()).toBe(0.8);
    // The pill itself stays solid: its own opacity would not show.
    expect(pillOf(view).style.opacity).toBe('');
  });

  it('draws the window at the chosen opacity as the setting changes', () => {
    vi.useFakeTimers();
    fake = installFakeHost({ label: 'pill' });
    settingsStore.setState({ pillOpacity: 0.95 });
    view = mount(<PillWindow appState={testAppState()} />);
    act(() => settingsStore.setState({ pillOpacity: 0.5 }));
    act(() => {
      vi.advanceTimersByTime(FADE_STEPS * FADE_STEP_MS);
    });
    expect(fake.window.setOpacity.mock.lastCall?.[0]).toBe(0.5);
  });

  it('shows the error of the app state as the tooltip', () => {
    const appState = testAppState();
    view = mount(<PillWindow appState={appState} />);
    act(() => appState.setState({ recordingState: 'error', error: 'no active provider configured' }));
    expect(pillOf(view).title).toBe('no active provider configured');
  });
});

describe('pill interaction', () => {
  it('reports its painted area as the window shape when it appears', () => {
    fake = installFakeHost({ label: 'pill' });
    view = mount(<Pill {...props()} />);
    expect(fake.window.setShape).toHaveBeenCalledOnce();
    const shape = fake.window.setShape.mock.calls[0][0];
    expect(Object.keys(shape).sort()).toEqual(['height', 'radius', 'width', 'x', 'y']);
    expect(Object.values(shape).every(Number.isFinite)).toBe(true);
  });

  it.each([
    ['primary', 'expanded', 0, 1],
    ['primary', 'compact', 0, 1],
    ['primary', 'micro', 0, 0],
    ['secondary', 'expanded', 2, 0],
  ] as const)('a %s press on the %s pill drags the window %i time(s)', (_, pillStyle, button, drags) => {
    fake = installFakeHost({ label: 'pill' });
    view = mount(<Pill {...props({ pillStyle })} />);
    press(pillOf(view), 'mousedown', { button });
    expect(fake.window.startDragging).toHaveBeenCalledTimes(drags);
  });

  it('opens no context menu anywhere on the page', () => {
    suppressContextMenu(document);
    view = mount(<Pill {...props()} />);
    for (const target of [pillOf(view), document.body, document.documentElement]) {
      const event = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      target.dispatchEvent(event);
      expect(event.defaultPrevented).toBe(true);
    }
  });
});
