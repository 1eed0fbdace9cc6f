import { afterEach, describe, expect, it, vi } from 'vitest';
import { memoryOrigin } from '../../stores/persist/pageStorage';
import { createSettingsStore } from '../../stores/settings';
import { followGlobalHotkey } from './followGlobalHotkey';

afterEach(() => vi.restoreAllMocks());

describe('global hotkey of the main window', () => {
  it('registers the stored combination at start and each new one, once', () => {
    const settings = createSettingsStore(memoryOrigin().window());
    const register = vi.fn(async (_combo: string) => {});
    followGlobalHotkey(settings, register);

    settings.getState().setGlobalHotkey('Alt+F9');
    settings.getState().setPushToTalk(true);
    settings.getState().setGlobalHotkey('Alt+F9');
    settings.getState().setGlobalHotkey('Ctrl+Shift');
    expect(register.mock.calls.map(([combo]) => combo)).toEqual(['Ctrl+Shift+Space', 'Alt+F9', 'Ctrl+Shift']);
  });

  it('logs a refusal and keeps following', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const settings = createSettingsStore(memoryOrigin().window());
    const register = vi.fn(async (combo: string) => {
      if (combo === 'Ctrl+Shift+Space') throw new Error('hotkey taken');
    });
    const stop = followGlobalHotkey(settings, register);
    await vi.waitFor(() => expect(warn).toHaveBeenCalledTimes(1));
    expect(String(warn.mock.calls[0])).toContain('hotkey taken');

    settings.getState().setGlobalHotkey('F9');
    stop();
    settings.getState().setGlobalHotkey('F10');
    expect(register.mock.calls.map(([combo]) => combo)).toEqual(['Ctrl+Shift+Space', 'F9']);
  });
});
