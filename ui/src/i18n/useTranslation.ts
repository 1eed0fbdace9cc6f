import { useEffect, useMemo, useState, useSyncExternalStore } from 'react';
import { useSettings } from '../stores/settings';
import {
  loadMessages,
  messagesLoadCount,
  messagesReady,
  onMessagesLoaded,
  translator,
  type Translate,
} from './translate';

/**
 * `t` for the current display language; a new one whenever the language
 * changes, so every text follows at once. While a newly chosen language's
 * table is still being fetched (a moment), the texts stay in the language
 * shown before rather than flashing English.
 */
export function useTranslation(): Translate {
  const locale = useSettings((settings) => settings.appLanguage);
  const tables = useSyncExternalStore(onMessagesLoaded, messagesLoadCount);
  const [shown, setShown] = useState(locale);
  // Switches as soon as the table is there: on this render, not the next.
  if (shown !== locale && messagesReady(locale)) setShown(locale);
  useEffect(() => {
    void loadMessages(locale).catch(() => {
      // Stays as it is; the next change of language tries again.
    });
  }, [locale]);
  return useMemo(() => {
    // Read so that a table arriving later, for the same locale, gives a new `t`.
    void tables;
    return translator(shown);
  }, [shown, tables]);
}
