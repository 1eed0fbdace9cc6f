// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Transcript } from '../../../bridge';
import { failWith, installFakeHost, type FakeHost } from '../../../bridge/testing/fakeHost';
import { INITIAL_APP_FIELDS, appStore, type AppFields } from '../../../stores/app';
import { providersStore } from '../../../stores/providers';
import { SETTINGS_DEFAULTS, settingsStore, type SettingsRecord } from '../../../stores/settings';
import { mount, press, type Mounted } from '../../../testing/mount';
import { HomeTab } from './HomeTab';

const NOW = new Date(2026, 2, 18, 12, 0, 0).getTime();
const READY: Record<string, unknown> = { detect_whisper_binary: '/w/whisper-cli', list_whisper_models: ['small.en'] };
const CHECKS = new Set(['detect_whisper_binary', 'list_whisper_models']);

let fake: FakeHost;
let home: Mounted;
let clipboard: ReturnType<typeof vi.fn>;

function transcript(id: string, text = `transcript ${id}`, ageMs = 0): Transcript {
  return { id, text, providerId: 'local', model: 'small.en', durationMs: 1000, timestamp: NOW - ageMs };
}

function open(app: Partial<AppFields> = {}, settings: Partial<SettingsRecord> = {}) {
  act(() => {
    appStore.setState(app);
    settingsStore.setState(settings);
  });
  home = mount(<HomeTab />);
}

const all = (testId: string) => [...home.container.querySelectorAll<HTMLElement>(`[data-testid="${testId}"]`)];
const text = (testId: string) => home.container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] });
  vi.setSystemTime(NOW);
  // An engine and the model are there: a press dictates, and no setup card shows.
  fake = installFakeHost({ reply: (command) => READY[command] ?? null });
  clipboard = vi.fn(async (_text: string) => {});
  fake.host.clipboard.writeText = clipboard;
});

afterEach(() => {
  home.unmount();
  fake.uninstall();
  act(() => {
    appStore.setState({ ...INITIAL_APP_FIELDS });
    settingsStore.setState({ ...SETTINGS_DEFAULTS });
    providersStore.setState({ providers: [] });
  });
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('Home recorder', () => {
  it.each([
    ['idle', 'Start recording', false, false],
    ['error', 'Start recording', false, false],
    ['recording', 'Stop recording', false, true],
    ['processing', 'Transcribing…', true, false],
    ['transcribing', 'Transcribing…', true, false],
  ] as const)('while %s the button reads "%s" (disabled: %s, stop icon: %s)', (state, label, disabled, stopIcon) => {
    open({ recordingState: state });
    const button = home.get('record-button') as HTMLButtonElement;
    expect([button.textContent, button.disabled, button.querySelector('.lucide-square') !== null]).toEqual([
      label,
      disabled,
      stopIcon,
    ]);
  });

  it('starts this window\'s dictation on the chosen microphone and counts the time from the click', async () => {
    open({}, { inputDeviceId: 'usb-mic' });
    await act(async () => press(home.get('record-button'), 'click'));
    expect(fake.invocations.filter(({ command }) => !CHECKS.has(command)).map(({ command, args }) => [command, args])).toEqual([
      ['start_recording', { deviceId: 'usb-mic' }],
    ]);
    expect([text('record-button'), text('home-elapsed')]).toEqual(['Stop recording', '00:00']);

    act(() => void vi.advanceTimersByTime(61_000));
    expect(text('home-elapsed')).toBe('01:01');
  });

  it('draws the newest 32 levels as bars, full only while this window records', () => {
    const levels = [0.5, ...Array(28).fill(0), 0.0001, 0.01, 0.04, 1];
    open({ recordingLevels: levels });
    const meter = home.get('level-meter');
    const heights = [...meter.children].map((bar) => (bar as HTMLElement).style.height);
    // The oldest level (0.5) has fallen off the left; 0.0001 still shows the 2 px floor.
    expect(heights).toEqual([...Array(29).fill('2px'), '16.2px', '32.4px', '36px']);
    expect(meter.style.opacity).toBe('0.35');

    act(() => appStore.setState({ recordingState: 'recording', recordingStartedAt: NOW }));
    expect(meter.style.opacity).toBe('1');
  });

  it.each([
    ['Ctrl+Shift+Space', ['Ctrl', 'Shift', 'Space']],
    ['Meta+K', ['⌘', 'K']],
    ['', null],
  ])('hints at the hotkey %j', (globalHotkey, caps) => {
    open({}, { globalHotkey });
    const hint = home.container.querySelector('[data-testid="home-hotkey"]');
    expect(hint && [...hint.querySelectorAll('kbd')].map((kbd) => kbd.textContent)).toEqual(caps);
  });

  it('shows the last failure above everything, as text', () => {
    open({ recordingState: 'error', error: '<b>device</b> unplugged' });
    expect(home.get('home').firstElementChild).toBe(home.get('home-error'));
    expect(text('home-error')).toBe('<b>device</b> unplugged');
  });
});

describe('Home mode card', () => {
  const groq = () =>
    providersStore.getState().addProvider({
      providerId: 'groq',
      label: 'Work',
      baseUrl: '',
      model: 'whisper-large-v3',
      models: [],
      enabled: true,
      hasApiKey: true,
    });

  it.each<[string, Partial<SettingsRecord>, boolean, string]>([
    ['local', { localWhisperModel: 'base.en' }, true, 'Whisper base.en on your machine'],
    ['cloud, by the service of the active record', { mode: 'cloud' }, true, 'Groq'],
    ['cloud without an active record', { mode: 'cloud', activeProviderId: 'gone' }, true, 'No provider configured — open Settings'],
  ])('captions %s', (_, settings, withRecord, caption) => {
    const id = withRecord ? groq() : '';
    open({}, { activeProviderId: id, ...settings });
    expect(text('mode-caption')).toBe(caption);
  });

  it('switches the engine both ways and never to none', () => {
    open();
    press(home.get('mode-cloud'), 'click');
    expect(settingsStore.getState().mode).toBe('cloud');
    press(home.get('mode-cloud'), 'click');
    expect(settingsStore.getState().mode).toBe('cloud');
    press(home.get('mode-local'), 'click');
    expect(settingsStore.getState().mode).toBe('local');
  });
});

describe('Home recent transcripts', () => {
  const ten = () => Array.from({ length: 10 }, (_, i) => transcript(String(i), `text ${i}`, i * 60_000));

  it('lists the newest 8 with their age, counting all', () => {
    open({ recentTranscripts: ten() });
    const rows = all('recent-row');
    expect(rows.map((row) => row.querySelector('[data-testid="recent-text"]')!.textContent)).toEqual(
      ['0', '1', '2', '3', '4', '5', '6', '7'].map((n) => `text ${n}`),
    );
    expect(rows.slice(0, 3).map((row) => row.querySelector('time')!.textContent)).toEqual(['just now', '1m ago', '2m ago']);
    expect(rows[0].querySelector('time')!.title).not.toBe('');
    expect(text('recent-count')).toBe('10');
  });

  it('brings the ages up to date every 30 s', () => {
    open({ recentTranscripts: [transcript('a')] });
    act(() => void vi.advanceTimersByTime(30_000));
    expect(home.get('recent-row').querySelector('time')!.textContent).toBe('just now');
    act(() => void vi.advanceTimersByTime(30_000));
    expect(home.get('recent-row').querySelector('time')!.textContent).toBe('1m ago');
  });

  it.each(['row', 'copy button'])('copies a transcript from its %s and says so on that row for 1.5 s', async (what) => {
    open({ recentTranscripts: [transcript('a', 'first'), transcript('b', '<i>second</i>')] });
    const second = all('recent-row')[1];
    await act(async () => press(what === 'row' ? second : second.querySelector('[data-testid="recent-copy"]')!, 'click'));

    expect(clipboard.mock.calls).toEqual([['<i>second</i>']]);
    expect(all('recent-row').map((row) => row.querySelector('[data-testid="copied"]')?.textContent ?? null)).toEqual([
      null,
      'Copied!',
    ]);
    act(() => void vi.advanceTimersByTime(1_499));
    expect(all('copied')).toHaveLength(1);
    act(() => void vi.advanceTimersByTime(1));
    expect(all('copied')).toHaveLength(0);
  });

  it('removes one transcript without copying it, and clears them all', () => {
    open({ recentTranscripts: [transcript('a', 'first'), transcript('b', 'second')] });
    press(all('recent-remove')[0], 'click');
    expect(all('recent-row').map((row) => row.querySelector('[data-testid="recent-text"]')!.textContent)).toEqual(['second']);
    expect(clipboard).not.toHaveBeenCalled();

    press(home.get('recent-clear'), 'click');
    expect([text('recent-empty'), text('recent-count')]).toEqual([
      'no transcripts yet — record something to see it here',
      '0',
    ]);
    expect(home.container.querySelector('[data-testid="recent-clear"]')).toBeNull();
  });
});

describe('Show pill', () => {
  it('asks the core for the pill and only logs a refusal', async () => {
    fake.uninstall();
    fake = installFakeHost({ reply: failWith('no pill window') });
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    open();
    await act(async () => press(home.get('show-pill'), 'click'));
    expect(fake.invocations.map(({ command }) => command).filter((command) => !CHECKS.has(command))).toEqual(['show_pill']);
    expect(String(warn.mock.calls[0])).toContain('no pill window');
  });
});
