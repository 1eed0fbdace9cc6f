import type { Unsubscribe } from '../../bridge';
import { isRtl } from '../../i18n/locales';
import type { StoreApi } from 'zustand/vanilla';
import type { WindowKind } from '../persist/windowKind';
import type { Settings } from './settingsStore';

/**
 * Puts the settings that shape the whole page on its root element, now and
 * after every change: the theme in both windows, the text size and the
 * language in the main window, the writing direction in both (the pill has
 * no text whose language matters, but its layout mirrors).
 */
export function applySettingsEffects(
  store: StoreApi<Settings>,
  root: HTMLElement,
  windowKind: WindowKind,
): Unsubscribe {
  const apply = (settings: Settings) => {
    root.dataset.theme = String(settings.themeName);
    root.dir = isRtl(settings.appLanguage) ? 'rtl' : 'ltr';
    if (windowKind !== 'main') return;
    root.style.setProperty('--app-font-size', `${settings.appFontSize}px`);
    root.lang = String(settings.appLanguage);
  };
  apply(store.getState());
  return store.subscribe(apply);
}
