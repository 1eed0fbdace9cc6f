import { useEffect, useReducer } from 'react';

/** Re-renders the caller every `periodMs` while `active`, so it can read the clock afresh. */
export function useTicker(active: boolean, periodMs: number): void {
  const [, tick] = useReducer((count: number) => count + 1, 0);
  useEffect(() => {
    if (!active) return;
    const timer = setInterval(tick, periodMs);
    return () => clearInterval(timer);
  }, [active, periodMs]);
}
