import type { RecordingState } from '../../../stores/app/appStore';

// The Home screen's level meter: the last 32 input levels as bars, newest
// on the right.

export const METER_BAR_COUNT = 32;
export const METER_BAR_WIDTH_PX = 4;
export const METER_BAR_GAP_PX = 2;
export const METER_HEIGHT_PX = 36;
export const METER_MIN_BAR_PX = 2;
/** While another window records, its levels still show, faintly. */
export const METER_IDLE_OPACITY = 0.35;

/** Bar i shows level (count − 32 + i); bars before the first level show 0. */
export function meterLevels(levels: readonly number[]): number[] {
  const offset = levels.length - METER_BAR_COUNT;
  return Array.from({ length: METER_BAR_COUNT }, (_, i) => (offset + i < 0 ? 0 : levels[offset + i]));
}

/**
 * Speech rarely reaches a tenth of full scale, so the square root spreads
 * the quiet levels and the factor 4.5 lets ordinary speech fill the meter.
 */
export function meterBarHeightPx(level: number): number {
  const safe = Number.isFinite(level) && level > 0 ? level : 0;
  return Math.max(METER_MIN_BAR_PX, Math.min(1, Math.sqrt(safe) * 4.5) * METER_HEIGHT_PX);
}

export function meterBarHeights(levels: readonly number[]): number[] {
  return meterLevels(levels).map(meterBarHeightPx);
}

/** Full while this window records; the levels may come from the other window's recording. */
export function meterOpacity(recordingState: RecordingState): number {
  return recordingState === 'recording' ? 1 : METER_IDLE_OPACITY;
}
