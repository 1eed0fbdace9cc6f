// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { DictationBlocker } from '../../../dictation/readiness';
import { INITIAL_APP_FIELDS, appStore } from '../../../stores/app';
import { mount, press, type Mounted } from '../../../testing/mount';
import { BlockedBanner } from './BlockedBanner';
import { settingsNavigation } from './navigation';

let banner: Mounted;
afterEach(() => {
  banner.unmount();
  act(() => {
    appStore.setState({ ...INITIAL_APP_FIELDS });
    settingsNavigation.setState({ tab: 'home' });
  });
});

const text = () => banner.container.querySelector('[data-testid="blocked-banner"]')?.textContent ?? null;

describe('the banner of a dictation that could not start', () => {
  it.each<[DictationBlocker, string, string]>([
    [{ reason: 'no-engine' }, 'Local dictation needs the whisper.cpp engine, and none was found.Open Local Whisper', 'local-whisper'],
    [{ reason: 'no-model', model: 'small.en' }, 'The speech model small.en is not on this computer yet.Open Local Whisper', 'local-whisper'],
    [{ reason: 'no-provider' }, 'No cloud provider is set up for dictation.Open Providers', 'providers'],
    [{ reason: 'no-key', label: 'Groq' }, 'Groq has no API key yet.Open Providers', 'providers'],
  ])('%o: says why, and its one button opens the tab that fixes it', async (blocker, says, fixTab) => {
    act(() => appStore.getState().setBlocked(blocker));
    banner = mount(<BlockedBanner tab="home" />);
    expect(text()).toBe(says);
    await act(async () => press(banner.get('blocked-banner-fix'), 'click'));
    expect(settingsNavigation.getState().tab).toBe(fixTab);
    expect(appStore.getState().blocked).toBeNull();
    expect(text()).toBeNull();
  });

  it('does not show on the tab that fixes it', () => {
    act(() => appStore.getState().setBlocked({ reason: 'no-engine' }));
    banner = mount(<BlockedBanner tab="local-whisper" />);
    expect(text()).toBeNull();
  });
});
