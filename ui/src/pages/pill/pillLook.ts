import type { PillStyle } from '../../stores/settings';
import type { RecordingState } from './pillAppState';

/** Bars of the level meter, one per level value shown. */
export const BAR_COUNT = 24;

export type PillDataState = 'idle' | 'recording' | 'transcribing' | 'error';
export type PillDataStyle = 'a' | 'b' | 'c';

/** The look the style sheet keys on; processing looks the same as transcribing. */
export function pillDataState(state: RecordingState): PillDataState {
  switch (state) {
    case 'recording':
      return 'recording';
    case 'processing':
    case 'transcribing':
      return 'transcribing';
    case 'error':
      return 'error';
    default:
      return 'idle';
  }
}

const STYLE_LETTERS: Record<PillStyle, PillDataStyle> = { expanded: 'a', compact: 'b', micro: 'c' };

/** An unknown or missing style draws as the expanded one. */
export function pillDataStyle(style: PillStyle | undefined): PillDataStyle {
  return (style && STYLE_LETTERS[style]) ?? 'a';
}

/** The logo drawn for each theme so that it reads on that theme's surfaces. */
export function pillLogo(themeName: string): string {
  switch (themeName) {
    case 'mono-light':
      return '/borvanta-icon-mono-light.png';
    case 'nord':
      return '/borvanta-icon-nord.png';
    default:
      return '/borvanta-icon.png';
  }
}
