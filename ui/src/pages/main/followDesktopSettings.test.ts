import { describe, expect, it, vi } from 'vitest';
import { createSettingsStore } from '../../stores/settings/settingsStore';
import { memoryOrigin } from '../../stores/persist/pageStorage';
import { followDesktopSettings } from './followDesktopSettings';

function setUp() {
  const store = createSettingsStore(memoryOrigin().window());
  const commands = {
    setKeepInTray: vi.fn(async (_keep: boolean) => {}),
    setStartAtLogin: vi.fn(async (_enabled: boolean) => {}),
  };
  const stop = followDesktopSettings(store, commands);
  return { store, commands, stop };
}

describe('followDesktopSettings', () => {
  it('passes both settings at start and each again only when it changes', () => {
    const { store, commands, stop } = setUp();
    expect(commands.setKeepInTray.mock.calls).toEqual([[true]]);
    expect(commands.setStartAtLogin.mock.calls).toEqual([[false]]);

    store.getState().setStartAtLogin(true);
    store.getState().setThemeName('nord');
    store.getState().setKeepRunningInTray(false);
    expect(commands.setStartAtLogin.mock.calls).toEqual([[false], [true]]);
    expect(commands.setKeepInTray.mock.calls).toEqual([[true], [false]]);

    stop();
    store.getState().setStartAtLogin(false);
    expect(commands.setStartAtLogin).toHaveBeenCalledTimes(2);
  });
});
