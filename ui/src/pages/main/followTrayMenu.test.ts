import { describe, expect, it, vi } from 'vitest';
import type { TrayMenu } from '../../bridge';
import { loadMessages } from '../../i18n';
import { memoryOrigin } from '../../stores/persist/pageStorage';
import { createSettingsStore } from '../../stores/settings/settingsStore';
import { followTrayMenu, trayMenuFor } from './followTrayMenu';

function setUp() {
  const store = createSettingsStore(memoryOrigin().window());
  let chooseMode: (mode: string) => void = () => {};
  const bridge = {
    setTrayMenu: vi.fn(async (_menu: TrayMenu) => {}),
    onTrayMode: (handler: (mode: string) => void) => {
      chooseMode = handler;
      return () => {};
    },
  };
  const stop = followTrayMenu(store, bridge);
  return { store, bridge, stop, chooseMode: (mode: string) => chooseMode(mode) };
}

describe('followTrayMenu', () => {
  it('sends the menu at start and again only when what it shows changes', () => {
    const { store, bridge } = setUp();
    expect(bridge.setTrayMenu.mock.calls).toEqual([[trayMenuFor(store.getState())]]);
    expect(bridge.setTrayMenu.mock.calls[0][0]).toMatchObject({ mode: 'local', start: 'Start dictation', rightToLeft: false });

    store.getState().setPillOpacity(0.6);
    expect(bridge.setTrayMenu).toHaveBeenCalledTimes(1);
    store.getState().setMode('cloud');
    expect(bridge.setTrayMenu).toHaveBeenLastCalledWith(expect.objectContaining({ mode: 'cloud' }));
  });

  it('reads in the display language once its table has arrived, right to left for Arabic', async () => {
    const { store, bridge } = setUp();
    store.getState().setAppLanguage('ar');
    await loadMessages('ar');
    expect(bridge.setTrayMenu).toHaveBeenLastCalledWith(
      expect.objectContaining({ rightToLeft: true, quit: 'إنهاء', start: 'بدء الإملاء' }),
    );
  });

  it('stores the mode the tray chooses and nothing else', () => {
    const { store, chooseMode } = setUp();
    chooseMode('cloud');
    expect(store.getState().mode).toBe('cloud');
    chooseMode('<img src=x>');
    expect(store.getState().mode).toBe('cloud');
  });
});
