// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import type { DesktopPaths } from '../../../../bridge';
import { installFakeHost, type FakeHost } from '../../../../bridge/testing/fakeHost';
import { SETTINGS_DEFAULTS, settingsStore } from '../../../../stores/settings';
import { mount, type Mounted } from '../../../../testing/mount';
import { DesktopPathsPanel } from './DesktopPathsPanel';

let fake: FakeHost;
let panel: Mounted;

const SWAY: DesktopPaths = {
  session: 'wayland',
  compositor: 'wlroots',
  shortcut: 'command-line',
  paste: 'virtual-keyboard',
  clipboard: 'data-control',
  program: '/usr/bin/borvanta-voice',
};

async function open(paths: DesktopPaths | null, combo = 'Ctrl+Shift+Space') {
  act(() => settingsStore.setState({ globalHotkey: combo }));
  fake = installFakeHost({ reply: (command) => (command === 'get_desktop_paths' ? paths : null) });
  panel = mount(<DesktopPathsPanel />);
  await act(async () => {});
}

const text = (testId: string) => panel.container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;

afterEach(() => {
  panel.unmount();
  fake.uninstall();
  act(() => settingsStore.setState({ ...SETTINGS_DEFAULTS }));
});

describe('the paths in use', () => {
  it('names each path and gives sway the lines to bind for the hotkey', async () => {
    await open(SWAY, 'Ctrl+Alt+D');
    const lines = [...panel.container.querySelectorAll('[data-testid="desktop-paths-list"] li')].map((li) => li.textContent);
    expect(lines).toEqual([
      'Shortcut: a key binding of your desktop',
      'Paste: virtual keyboard',
      'Clipboard: Wayland data control',
    ]);
    expect(text('desktop-paths-sway')).toBe(
      'bindsym --no-repeat Ctrl+Mod1+d exec /usr/bin/borvanta-voice --hotkey press\n' +
        'bindsym --release Ctrl+Mod1+d exec /usr/bin/borvanta-voice --hotkey release',
    );
  });

  it.each([
    ['gnome', 'desktop-paths-gnome', '/usr/bin/borvanta-voice --hotkey toggle'],
    ['other', 'desktop-paths-other', '--hotkey press'],
  ] as const)('on %s says what to bind', async (compositor, testId, expected) => {
    await open({ ...SWAY, compositor });
    expect(text(testId)).toContain(expected);
  });

  it('asks nothing of the user where the desktop has a shortcut service, and says when only the clipboard is left', async () => {
    await open({ ...SWAY, compositor: 'kde', shortcut: 'kde-global-shortcuts', paste: 'clipboard-only' });
    expect(panel.container.querySelector('pre')).toBeNull();
    expect(panel.container.textContent).toContain('press Ctrl+V to paste it');
  });

  it('says on GNOME what its question at start is for, and on KDE which combination counts', async () => {
    await open({ ...SWAY, compositor: 'gnome', paste: 'remote-desktop-portal', clipboard: 'toolkit' });
    expect(text('desktop-paths-gnome-approval')).toContain('turn on “Allow remote interaction” and choose Share');
    panel.unmount();
    fake.uninstall();

    await open({ ...SWAY, compositor: 'kde', shortcut: 'kde-global-shortcuts', paste: 'remote-desktop-portal' });
    expect(text('desktop-paths-gnome-approval')).toBeNull();
    expect(panel.container.textContent).toContain('Push-to-talk works here');
  });

  it('shows nothing outside the desktop shell', async () => {
    await open(null);
    expect(panel.container.textContent).toBe('');
  });
});
