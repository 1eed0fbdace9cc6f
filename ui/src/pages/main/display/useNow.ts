import { useEffect, useState } from 'react';

/** The clock, read again every `periodMs` while `active`: for elapsed and relative times. */
export function useNow(periodMs: number, active = true): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    if (!active) return;
    // A clock that was resting is stale: it is read again at once, not after a period.
    // eslint-disable-next-line react-hooks/set-state-in-effect -- the clock is outside React; this is the read
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), periodMs);
    return () => clearInterval(timer);
  }, [periodMs, active]);
  return now;
}
