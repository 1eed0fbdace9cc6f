/**
 * One key cap per piece of a hotkey combination such as "Ctrl+Shift+Space".
 * Blank pieces are skipped, as the core's parser skips them, "Num+" is one
 * cap, and "Meta" is drawn as ⌘.
 */
export function hotkeyKeyCaps(combo: string): string[] {
  const pieces = combo.split('+').map((piece) => piece.trim());
  const caps: string[] = [];
  for (let i = 0; i < pieces.length; i++) {
    // "Num+" is the keypad plus key, split in two by its own plus sign.
    if (pieces[i].toLowerCase() === 'num' && pieces[i + 1] === '') {
      caps.push(`${pieces[i]}+`);
      i++;
    } else if (pieces[i] !== '') {
      caps.push(pieces[i].toLowerCase() === 'meta' ? '⌘' : pieces[i]);
    }
  }
  return caps;
}
