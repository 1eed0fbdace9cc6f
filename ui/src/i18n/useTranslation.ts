import { useMemo } from 'react';
import { useSettings } from '../stores/settings';
import { translator, type Translate } from './translate';

/** `t` for the current display language; a new one whenever the language changes, so every text follows at once. */
export function useTranslation(): Translate {
  const locale = useSettings((settings) => settings.appLanguage);
  return useMemo(() => translator(locale), [locale]);
}
