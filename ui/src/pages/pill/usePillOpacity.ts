import { useEffect, useState } from 'react';

/** With auto-hide on, an idle pill fades to this after AUTO_HIDE_DELAY_MS. */
export const AUTO_HIDE_OPACITY = 0.3;
export const AUTO_HIDE_DELAY_MS = 3000;

/**
 * The pill's opacity: the user's chosen opacity, or, with auto-hide on, the
 * faded one once the pill has been idle for a while. Any activity brings it
 * back at once.
 */
export function usePillOpacity(idle: boolean, settings: { pillOpacity: number; pillAutoHide: boolean }): number {
  const [faded, setFaded] = useState(false);
  const autoHide = settings.pillAutoHide === true;

  useEffect(() => {
    if (!idle || !autoHide) return;
    const timer = setTimeout(() => setFaded(true), AUTO_HIDE_DELAY_MS);
    return () => {
      clearTimeout(timer);
      setFaded(false);
    };
  }, [idle, autoHide]);

  if (idle && autoHide && faded) return AUTO_HIDE_OPACITY;
  return validOpacity(settings.pillOpacity);
}

/** A stored value that is no opacity draws the pill fully opaque rather than invisible. */
function validOpacity(value: number): number {
  return typeof value === 'number' && value > 0 && value <= 1 ? value : 1;
}
