// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeHost, type FakeHost } from '../../../../bridge/testing/fakeHost';
import { INITIAL_WHISPER_WORK, whisperWork } from '../../../../stores/longWork';
import { SETTINGS_DEFAULTS, settingsStore } from '../../../../stores/settings';
import { mount, press, type Mounted } from '../../../../testing/mount';
import { settingsNavigation } from '../../settings/navigation';
import { SetupCard } from './SetupCard';

let fake: FakeHost;
let card: Mounted;
let onDisk: string[];
const text = (testId: string) => card.container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;
const asked = () => fake.invocations.map(({ command, args }) => [command, args]);

beforeEach(async () => {
  onDisk = [];
  fake = installFakeHost({
    reply: (command) => {
      if (command === 'list_whisper_models') return [...onDisk];
      // The download runs until the test ends it.
      if (command === 'download_whisper_model') return new Promise(() => {});
      return null;
    },
  });
  card = mount(<SetupCard />);
  await act(async () => {});
});

afterEach(() => {
  card.unmount();
  fake.uninstall();
  act(() => {
    whisperWork.store.setState({ ...INITIAL_WHISPER_WORK });
    settingsStore.setState({ ...SETTINGS_DEFAULTS });
    settingsNavigation.setState({ tab: 'home' });
  });
  vi.restoreAllMocks();
});

describe('the setup card', () => {
  it('offers the model dictation uses, downloads it with progress, and can cancel', async () => {
    expect(text('setup-model')).toBe('ggml-small.en');
    await act(async () => press(card.get('setup-download'), 'click'));
    expect(asked()).toContainEqual(['download_whisper_model', { model: 'small.en' }]);
    act(() => fake.fire('download:progress', { model: 'small.en', downloaded: 233e6, total: 466e6 }));
    expect(text('setup-progress')?.replace(/[\u2066\u2069]/g, '')).toContain('233 MB of 466 MB');
    await act(async () => press(card.get('setup-cancel'), 'click'));
    expect(asked()).toContainEqual(['cancel_whisper_model_download', { model: 'small.en' }]);
  });

  it('goes to the cloud services instead, and is gone once a model is on disk', async () => {
    await act(async () => press(card.get('setup-cloud'), 'click'));
    expect(settingsStore.getState().mode).toBe('cloud');
    expect(settingsNavigation.getState().tab).toBe('providers');
    expect(text('setup-card')).toBeNull();

    act(() => settingsStore.getState().setMode('local'));
    onDisk.push('tiny.en');
    await act(async () => whisperWork.refreshInstalled());
    expect(text('setup-card')).toBeNull();
  });
});
