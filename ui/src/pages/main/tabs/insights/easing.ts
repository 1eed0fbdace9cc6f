/** How long a gauge takes to rise to its value. */
export const GAUGE_RISE_MS = 900;

/** Fast at first, settling gently: 1 − (1 − p)³. */
export function easeOutCubic(progress: number): number {
  const p = Math.min(1, Math.max(0, progress));
  return 1 - (1 - p) ** 3;
}
