import { Direction } from 'radix-ui';
import type { ReactNode } from 'react';
import { useSettings } from '../stores/settings';
import { isRtl } from './locales';

/**
 * Tells the components the writing direction of the display language, so
 * arrow keys, sliders and pop-ups follow it. The root element's `dir`, which
 * mirrors the layout, is set with the other settings effects.
 */
export function LocaleDirection({ children }: { children: ReactNode }) {
  const locale = useSettings((settings) => settings.appLanguage);
  return <Direction.Provider dir={isRtl(locale) ? 'rtl' : 'ltr'}>{children}</Direction.Provider>;
}
