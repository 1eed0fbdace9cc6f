// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { act } from 'react';
import { loadMessages } from '../../../i18n';
import { INITIAL_APP_FIELDS, appStore } from '../../../stores/app';
import { providersStore } from '../../../stores/providers';
import { SETTINGS_DEFAULTS, settingsStore, type SettingsRecord } from '../../../stores/settings';
import { mount, type Mounted } from '../../../testing/mount';
import { StatusBar } from './StatusBar';
import type { StatusBarView } from './statusBarView';
import { WindowStatusBar } from './WindowStatusBar';

const NOW = Date.UTC(2025, 0, 1, 12, 0, 0);
const idle: StatusBarView = { recordingState: 'idle', startedAt: null, error: null, modeLabel: 'Local · small.en' };
const sixty = 'x'.repeat(58) + '😀!';

let bar: Mounted | undefined;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval'] });
  vi.setSystemTime(NOW);
});
afterEach(() => {
  bar?.unmount();
  bar = undefined;
  vi.useRealTimers();
});

function shown(view: StatusBarView) {
  bar = mount(<StatusBar view={view} />);
  const text = (testId: string) => bar!.container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;
  return {
    brand: bar.get('statusbar-brand').textContent,
    mode: text('statusbar-mode'),
    elapsed: text('statusbar-elapsed'),
    error: text('statusbar-error'),
    state: text('statusbar-state'),
  };
}

describe('status bar', () => {
  it.each<[string, Partial<StatusBarView>, { elapsed: string | null; error: string | null; state: string }]>([
    ['idle', {}, { elapsed: null, error: null, state: 'Idle' }],
    ['recording, with the time since the start', { recordingState: 'recording', startedAt: NOW - 83_900 }, { elapsed: '01:23', error: null, state: 'Listening…' }],
    ['a recording past an hour keeps counting minutes', { recordingState: 'recording', startedAt: NOW - 6_000_000 }, { elapsed: '100:00', error: null, state: 'Listening…' }],
    ['recording without a start time shows no clock', { recordingState: 'recording' }, { elapsed: null, error: null, state: 'Listening…' }],
    ['processing keeps the start time but stops the clock', { recordingState: 'processing', startedAt: NOW - 5000 }, { elapsed: null, error: null, state: 'Processing…' }],
    ['transcribing', { recordingState: 'transcribing' }, { elapsed: null, error: null, state: 'Transcribing…' }],
    ['an error of 60 characters whole', { recordingState: 'error', error: sixty }, { elapsed: null, error: sixty, state: '⚠ Error' }],
    ['a longer error cut to 59 and an ellipsis', { recordingState: 'error', error: `${sixty}?` }, { elapsed: null, error: `${'x'.repeat(58)}😀…`, state: '⚠ Error' }],
    ['an empty error as none', { error: '' }, { elapsed: null, error: null, state: 'Idle' }],
  ])('%s', (_, change, expected) => {
    expect(shown({ ...idle, ...change })).toEqual({ brand: 'Borvanta Voice', mode: 'Local · small.en', ...expected });
  });

  it('advances the clock while recording', () => {
    shown({ ...idle, recordingState: 'recording', startedAt: NOW - 59_500 });
    act(() => void vi.advanceTimersByTime(500));
    expect(bar!.get('statusbar-elapsed').textContent).toBe('01:00');
  });
});

describe('status bar of the window', () => {
  let groq = '';
  beforeEach(() => {
    groq = providersStore.getState().addProvider({
      providerId: 'groq',
      label: 'Work',
      baseUrl: '',
      model: 'whisper-large-v3',
      models: [],
      enabled: true,
      hasApiKey: true,
    });
  });
  afterEach(() => {
    act(() => {
      appStore.setState({ ...INITIAL_APP_FIELDS });
      settingsStore.setState({ ...SETTINGS_DEFAULTS });
      providersStore.setState({ providers: [] });
    });
  });

  const shownBy = (testId: string) => bar!.container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;

  it('follows this window\'s dictation from start to failure', () => {
    bar = mount(<WindowStatusBar />);
    expect([shownBy('statusbar-state'), shownBy('statusbar-elapsed')]).toEqual(['Idle', null]);

    act(() => appStore.setState({ recordingState: 'recording', recordingStartedAt: NOW }));
    act(() => void vi.advanceTimersByTime(2_250));
    expect([shownBy('statusbar-state'), shownBy('statusbar-elapsed')]).toEqual(['Listening…', '00:02']);

    act(() => appStore.setState({ recordingState: 'error', recordingStartedAt: null, error: 'device unplugged' }));
    expect([shownBy('statusbar-state'), shownBy('statusbar-elapsed'), shownBy('statusbar-error')]).toEqual([
      '⚠ Error',
      null,
      'device unplugged',
    ]);
  });

  it.each<[string, Partial<SettingsRecord>, (id: string) => void, string]>([
    ['local, with the model', { localWhisperModel: 'base.en' }, () => {}, 'Local · base.en'],
    ['cloud, with the record\'s own label', { mode: 'cloud' }, () => {}, 'Cloud · Work'],
    ['cloud, an unlabelled record by its service', { mode: 'cloud' }, (id) => providersStore.getState().updateProvider(id, { label: '' }), 'Cloud · Groq'],
    ['cloud, no active record', { mode: 'cloud', activeProviderId: 'gone' }, () => {}, 'No provider'],
  ])('names the engine: %s', (_, settings, change, label) => {
    act(() => {
      settingsStore.setState({ activeProviderId: groq, ...settings });
      change(groq);
    });
    bar = mount(<WindowStatusBar />);
    expect(shownBy('statusbar-mode')).toBe(label);
  });

  it('speaks the display language', async () => {
    await loadMessages('ar');
    act(() => settingsStore.setState({ appLanguage: 'ar', mode: 'cloud', activeProviderId: groq }));
    bar = mount(<WindowStatusBar />);
    expect([shownBy('statusbar-mode'), shownBy('statusbar-state')]).toEqual(['سحابي · Work', 'خامل']);
  });
});
