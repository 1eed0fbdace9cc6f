import type { StoreApi } from 'zustand/vanilla';
import type { Unsubscribe } from '../../bridge';
import { pasteKeyRulesText, type Settings } from '../../stores/settings';
import { swallowAndReport } from '../../report';

/**
 * Keeps the core's paste keys on the stored window classes: once at start,
 * then whenever the rules change in a way the core would notice. Each call
 * replaces the rules the core had; a refusal is only logged.
 */
export function followPasteKeyRules(
  settings: StoreApi<Settings>,
  setRules: (rules: string) => Promise<void>,
): Unsubscribe {
  let sent = pasteKeyRulesText(settings.getState().pasteKeyRules);
  const sendNow = (rules: string) => void setRules(rules).catch(swallowAndReport('set the paste keys'));

  sendNow(sent);
  return settings.subscribe(({ pasteKeyRules }) => {
    const rules = pasteKeyRulesText(pasteKeyRules);
    if (rules === sent) return;
    sent = rules;
    sendNow(rules);
  });
}
