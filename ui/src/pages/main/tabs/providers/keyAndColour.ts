// Small rules of how a provider's card draws: its masked key, the text
// colour on the provider's own colour, and the badge's tints.

const DOT = '•';

/**
 * The key as the card shows it. Long keys keep their first and last four
 * characters; a key under 20 characters keeps only its last four, since
 * eight of ten characters would give most of it away; a key of 8 or fewer
 * shows nothing of itself.
 */
export function maskedKey(key: string): string {
  const trimmed = key.trim();
  if (trimmed === '') return '—';
  if (trimmed.length <= 8) return DOT.repeat(trimmed.length);
  const last = trimmed.slice(-4);
  if (trimmed.length < 20) return DOT.repeat(8) + last;
  return trimmed.slice(0, 4) + DOT.repeat(Math.max(8, trimmed.length - 8)) + last;
}

/** Shown while the key is being read from the credential store. */
export const KEY_LOADING = DOT.repeat(8);

export const DARK_TEXT = '#0b0b0b';
export const LIGHT_TEXT = '#ffffff';

/** Dark text on bright colours, white on the others, by perceived brightness. */
export function textColourOn(colour: string): string {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(colour);
  if (!match) return LIGHT_TEXT;
  const [red, green, blue] = match.slice(1).map((hex) => parseInt(hex, 16));
  const brightness = (299 * red + 587 * green + 114 * blue) / 1000;
  return brightness >= 145 ? DARK_TEXT : LIGHT_TEXT;
}

/** The badge: the provider's colour on itself at 12.5 % opacity, edged at a third. */
export function badgeColours(colour: string): { color: string; background: string; borderColor: string } {
  return { color: colour, background: `${colour}20`, borderColor: `${colour}55` };
}
