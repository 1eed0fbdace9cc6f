/**
 * One key cap per piece of a hotkey combination such as "Ctrl+Shift+Space".
 * Blank pieces are skipped, as the core's parser skips them, and "Meta" is
 * drawn as ⌘.
 */
export function hotkeyKeyCaps(combo: string): string[] {
  return combo
    .split('+')
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '')
    .map((piece) => (piece.toLowerCase() === 'meta' ? '⌘' : piece));
}
