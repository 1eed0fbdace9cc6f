import type { StoreApi } from 'zustand/vanilla';
import type { Unsubscribe } from '../../bridge';
import type { Settings } from '../../stores/settings';
import { swallowAndReport } from '../../report';

/**
 * Keeps the core's global hotkey on the stored combination: once at start,
 * then whenever the setting changes. Registering a combination replaces
 * whatever the core had registered before, so the old one needs no call of
 * its own. A refusal leaves the hotkey dead until the next change; the
 * Hotkey tab tells the user when it happens there, here it is only logged.
 */
export function followGlobalHotkey(
  settings: StoreApi<Settings>,
  register: (combo: string) => Promise<void>,
): Unsubscribe {
  let registered = settings.getState().globalHotkey;
  const registerNow = (combo: string) =>
    void register(combo).catch(swallowAndReport(`register global hotkey "${combo}"`));

  registerNow(registered);
  return settings.subscribe(({ globalHotkey }) => {
    if (globalHotkey === registered) return;
    registered = globalHotkey;
    registerNow(globalHotkey);
  });
}
