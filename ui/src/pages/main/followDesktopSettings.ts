import type { StoreApi } from 'zustand/vanilla';
import type { Unsubscribe } from '../../bridge';
import { swallowAndReport } from '../../report';
import type { Settings } from '../../stores/settings';

export interface DesktopCommands {
  setKeepInTray(keep: boolean): Promise<void>;
  setStartAtLogin(enabled: boolean): Promise<void>;
}

/**
 * Keeps the core on the settings it cannot read itself: whether closing the
 * window keeps the program in the tray, and the desktop's entry that starts
 * it at login. Both are passed at start, so the core and the entry follow
 * the setting even when it was changed by hand or the program moved, and
 * again whenever one changes.
 */
export function followDesktopSettings(settings: StoreApi<Settings>, commands: DesktopCommands): Unsubscribe {
  let { keepRunningInTray, startAtLogin } = settings.getState();
  const passKeep = (keep: boolean) =>
    void commands.setKeepInTray(keep).catch(swallowAndReport('keep running in the tray'));
  const passLogin = (enabled: boolean) =>
    void commands.setStartAtLogin(enabled).catch(swallowAndReport('start at login'));

  passKeep(keepRunningInTray);
  passLogin(startAtLogin);
  return settings.subscribe((now) => {
    if (now.keepRunningInTray !== keepRunningInTray) passKeep((keepRunningInTray = now.keepRunningInTray));
    if (now.startAtLogin !== startAtLogin) passLogin((startAtLogin = now.startAtLogin));
  });
}
