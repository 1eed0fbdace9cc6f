import type { StoreApi } from 'zustand/vanilla';
import type { TrayMenu, Unsubscribe } from '../../bridge';
import { isRtl, translator } from '../../i18n';
import { onMessagesLoaded } from '../../i18n/translate';
import { swallowAndReport } from '../../report';
import type { Settings } from '../../stores/settings';

/** The tray menu's texts and mode for these settings, in their display language. */
export function trayMenuFor(settings: Pick<Settings, 'mode' | 'appLanguage'>): TrayMenu {
  const t = translator(settings.appLanguage);
  return {
    mode: settings.mode,
    rightToLeft: isRtl(settings.appLanguage),
    start: t('tray.start'),
    stop: t('tray.stop'),
    show: t('tray.show'),
    local: t('tray.local'),
    cloud: t('tray.cloud'),
    quit: t('tray.quit'),
    idle: t('status.idle'),
    recording: t('status.listening'),
    transcribing: t('status.transcribing'),
    error: t('status.error'),
  };
}

export interface TrayMenuBridge {
  setTrayMenu(menu: TrayMenu): Promise<void>;
  onTrayMode(handler: (mode: string) => void): Unsubscribe;
}

/**
 * Keeps the tray's menu in the user's language and on the stored mode, and
 * stores the mode the tray's menu chooses: the core draws the menu, the
 * setting stays the pages'.
 */
export function followTrayMenu(settings: StoreApi<Settings>, bridge: TrayMenuBridge): Unsubscribe {
  let sent = '';
  const send = () => {
    const menu = trayMenuFor(settings.getState());
    const text = JSON.stringify(menu);
    if (text === sent) return;
    sent = text;
    void bridge.setTrayMenu(menu).catch(swallowAndReport('tray menu'));
  };
  send();
  const stops = [
    settings.subscribe(send),
    // A language's table arrives after the setting names it.
    onMessagesLoaded(send),
    bridge.onTrayMode((mode) => {
      if (mode === 'local' || mode === 'cloud') settings.getState().setMode(mode);
    }),
  ];
  return () => stops.forEach((stop) => void stop());
}
