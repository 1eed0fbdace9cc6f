export interface Theme {
  id: string;
  name: string;
  description: string;
  /** Background, surface, accent, text and one extra colour, for the theme cards. */
  swatches: readonly [string, string, string, string, string];
}

/** In the order of the theme cards; the first is the default. */
export const THEMES: readonly Theme[] = [
  {
    id: 'borvanta',
    name: 'Borvanta',
    description: 'Pure black with electric yellow',
    swatches: ['#0f0f0f', '#1f1f1f', '#f5e642', '#ededed', '#3ecf8e'],
  },
  {
    id: 'mono-dark',
    name: 'Mono Dark',
    description: 'Deep charcoal background with pure grayscale',
    swatches: ['#171615', '#292827', '#c8c6c3', '#e8e6e3', '#706e6c'],
  },
  {
    id: 'mono-light',
    name: 'Mono Light',
    description: 'Bone ivory background with pure grayscale',
    swatches: ['#f2efde', '#e0ddc8', '#2e2c2a', '#1c1a18', '#8a8784'],
  },
  {
    id: 'nord',
    name: 'Nord',
    description: 'Arctic blue-gray palette',
    swatches: ['#2e3440', '#3b4252', '#88c0d0', '#d8dee9', '#a3be8c'],
  },
];

export const DEFAULT_THEME = THEMES[0];

/** The theme of that id; an id that no longer exists gets the default theme. */
export function findTheme(id: string): Theme {
  return THEMES.find((theme) => theme.id === id) ?? DEFAULT_THEME;
}

export function isLightTheme(id: string): boolean {
  return /light|dawn|latte/.test(id);
}

/** The colour variables every theme sets on the root element. */
export const THEME_VARIABLES = [
  '--bg-base',
  '--bg-surface',
  '--bg-elevated',
  '--bg-overlay',
  '--border',
  '--border-strong',
  '--text-primary',
  '--text-secondary',
  '--text-muted',
  '--accent',
  '--accent-hover',
  '--accent-subtle',
  '--accent-fg',
  '--success',
  '--error',
  '--warning',
  '--terminal-bg',
  '--terminal-fg',
] as const;

/** The value of `--bv-slider-pct` for a `bv-slider` at `value` between `min` and `max`. */
export function sliderFill(value: number, min: number, max: number): string {
  const share = max > min ? (value - min) / (max - min) : 0;
  return `${Math.min(1, Math.max(0, share)) * 100}%`;
}
