import {
  hidePill,
  isInsideDesktopShell,
  onHotkeyDown,
  setPillAlwaysOnTop,
  type Unsubscribe,
} from '../../bridge';
import { settingsStore, type Settings } from '../../stores/settings';
import type { StoreApi } from 'zustand/vanilla';
import { reportSwallowed as reportFailure } from '../../report';

/**
 * The pill panel's window settings, acted on by the pill's own page:
 * "Show pill on launch" and "Always on top". Showing the pill, from either
 * window's command or from the hotkey, may put it back on top, so the
 * user's choice is applied again each time the pill has been shown.
 */
export function startPillWindowSettings(
  store: StoreApi<Settings> = settingsStore,
  page: Document = document,
): Unsubscribe {
  if (!isInsideDesktopShell()) return () => {};

  // The core shows the pill at start; the hotkey shows it again when needed.
  if (!store.getState().showPillOnLaunch) hidePill().catch((failure) => reportFailure('pill hide', failure));

  const applyAlwaysOnTop = () => {
    setPillAlwaysOnTop(store.getState().pillAlwaysOnTop !== false).catch((failure) =>
      reportFailure('pill always on top', failure),
    );
  };
  const onVisibility = () => {
    if (page.visibilityState === 'visible') applyAlwaysOnTop();
  };

  applyAlwaysOnTop();
  page.addEventListener('visibilitychange', onVisibility);
  const stops = [
    store.subscribe((now, before) => {
      if (now.pillAlwaysOnTop !== before.pillAlwaysOnTop) applyAlwaysOnTop();
    }),
    // The core shows the pill just before it sends the press.
    onHotkeyDown(applyAlwaysOnTop),
  ];
  return () => {
    page.removeEventListener('visibilitychange', onVisibility);
    stops.forEach((stop) => stop());
  };
}
