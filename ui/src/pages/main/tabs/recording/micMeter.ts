// The microphone test's meter: 32 bars rising from left to right, lit from
// the left as far as the input is loud; the last fifth warns in red.

export const MIC_METER_BARS = 32;
const LOUD_FROM = MIC_METER_BARS * 0.8;

/** Height of bar i in pixels: 16 at the first bar, approaching 24 at the last. */
export function micBarHeightPx(i: number): number {
  return 16 + (8 * i) / MIC_METER_BARS;
}

/** How many bars a level lights; none when no test runs. */
export function micLitBars(level: number, testing: boolean): number {
  if (!testing) return 0;
  const scaled = Math.min(1, Math.sqrt(Math.max(0, level)) * 1.6);
  return Math.round(scaled * MIC_METER_BARS);
}

export type MicBarTone = 'off' | 'lit' | 'loud';

export function micBarTone(i: number, lit: number): MicBarTone {
  if (i >= lit) return 'off';
  return i >= LOUD_FROM ? 'loud' : 'lit';
}
