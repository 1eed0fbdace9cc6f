// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { settingsStore } from '../../stores/settings';
import { mount, press, type Mounted } from '../../testing/mount';
import { MainWindow } from './MainWindow';

const LABELS = [
  'Home',
  'Transcripts',
  'Dictionary',
  'Snippets',
  'Insights',
  'Appearance',
  'Recording',
  'Local Whisper',
  'Providers',
  'Hotkey',
  'About',
];

let page: Mounted;

beforeEach(async () => {
  page = mount(<MainWindow />);
  // The settings page is fetched on first use.
  for (let attempt = 0; attempt < 400 && tabs().length === 0; attempt++) {
    await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
  }
});
afterEach(() => {
  page.unmount();
  act(() => settingsStore.getState().setShowStatusBar(true));
});

const tabs = () => [...page.container.querySelectorAll<HTMLElement>('[role="tab"]')];
const selectedTab = () => page.get('[role="tab"][aria-selected="true"]').textContent;

/** The heading of the open tab, once its screen has loaded. */
async function openScreen(): Promise<string | null> {
  // A screen's first load may take a while on a busy machine.
  for (let attempt = 0; attempt < 400; attempt++) {
    const heading = page.container.querySelector('[role="tabpanel"]:not([hidden]) h1');
    if (heading) return heading.textContent;
    await act(() => new Promise((resolve) => setTimeout(resolve, 5)));
  }
  return null;
}

function key(name: string) {
  act(() => {
    document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true }));
  });
}

/** Arrow keys move focus on the next turn of the event loop, and focus opens the tab. */
async function keyAndSettle(name: string) {
  key(name);
  await act(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

describe('main window', () => {
  it('lists the eleven tabs in order with their labels, opens on Home and shows an idle status bar', async () => {
    expect(tabs().map((tab) => tab.textContent)).toEqual(LABELS);
    expect(selectedTab()).toBe('Home');
    // Home opens straight onto its recorder.
    expect(await openScreen()).toBe('Dictate');
    expect(page.get('statusbar-state').textContent).toBe('Idle');
  });

  it('shows the chosen tab, by pointer and by keyboard', async () => {
    press(page.get('tab-local-whisper'), 'mousedown');
    expect(selectedTab()).toBe('Local Whisper');
    expect(await openScreen()).toBe('Local Whisper');

    act(() => page.get('tab-dictionary').focus());
    expect(await openScreen()).toBe('Dictionary');
    await keyAndSettle('ArrowDown');
    expect(await openScreen()).toBe('Snippets');
    await keyAndSettle('End');
    expect(await openScreen()).toBe('About');
    await keyAndSettle('ArrowDown');
    expect(selectedTab()).toBe('Home');
  });

  it('leaves out the status bar when the setting hides it', () => {
    act(() => settingsStore.getState().setShowStatusBar(false));
    expect(page.container.querySelector('[data-testid="statusbar"]')).toBeNull();
  });
});
