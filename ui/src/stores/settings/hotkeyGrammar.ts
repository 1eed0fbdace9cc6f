// Whether the core will take a hotkey combination: the same grammar the
// core parses `register_global_hotkey`'s text with. Pieces between plus
// signs, trimmed of Unicode white space, letter case ignored; each names a
// modifier or a key, and there is at least one piece. "Num+" is the keypad
// plus key, whose own plus sign would otherwise split it.

const MODIFIERS = new Set(['ctrl', 'control', 'shift', 'alt', 'option', 'meta', 'super', 'win', 'cmd', 'command']);

const NAMED_KEYS = new Set([
  'SPACE', 'ENTER', 'RETURN', 'TAB', 'ESC', 'ESCAPE', 'BACKSPACE', 'DEL', 'DELETE', 'INS', 'INSERT',
  'HOME', 'END', 'PGUP', 'PAGEUP', 'PGDN', 'PAGEDOWN', 'UP', 'ARROWUP', 'DOWN', 'ARROWDOWN',
  'LEFT', 'ARROWLEFT', 'RIGHT', 'ARROWRIGHT', 'NUM-', 'NUM*', 'NUM/', 'NUM.', 'NUM+',
  '-', 'MINUS', '=', 'EQUAL', '[', 'BRACKETLEFT', ']', 'BRACKETRIGHT', '\\', 'BACKSLASH',
  ';', 'SEMICOLON', "'", 'QUOTE', '`', 'BACKQUOTE', ',', 'COMMA', '.', 'PERIOD', '/', 'SLASH',
]);

// The core's white space, which is not quite JavaScript's: U+0085 is in it, U+FEFF is not.
const WHITE_SPACE_RUN = '[\\t\\n\\v\\f\\r \\u0085\\u00a0\\u1680\\u2000-\\u200a\\u2028\\u2029\\u202f\\u205f\\u3000]+';
const EDGE_SPACE = new RegExp(`^${WHITE_SPACE_RUN}|${WHITE_SPACE_RUN}$`, 'g');

function pieces(combo: string): string[] {
  const raw = combo.split('+').map((piece) => piece.replace(EDGE_SPACE, ''));
  const found: string[] = [];
  for (let i = 0; i < raw.length; i++) {
    if (raw[i] === '') continue;
    if (asciiCase(raw[i], false) === 'num' && raw[i + 1] === '') {
      found.push('num+');
      i++;
    } else {
      found.push(raw[i]);
    }
  }
  return found;
}

/** Only ASCII letters change case, as in the core. */
function asciiCase(text: string, upper: boolean): string {
  const letters = upper ? /[a-z]+/g : /[A-Z]+/g;
  return text.replace(letters, (run) => (upper ? run.toUpperCase() : run.toLowerCase()));
}

function isKeyName(name: string): boolean {
  return (
    /^[A-Z0-9]$/.test(name) ||
    /^NUM[0-9]$/.test(name) ||
    /^F([1-9]|1[0-9]|2[0-4])$/.test(name) ||
    NAMED_KEYS.has(name)
  );
}

/** True when the core registers `combo` as the dictation hotkey's combination. */
export function isAcceptedHotkey(combo: unknown): combo is string {
  if (typeof combo !== 'string') return false;
  const found = pieces(combo);
  const known = (piece: string) => MODIFIERS.has(asciiCase(piece, false)) || isKeyName(asciiCase(piece, true));
  return found.length > 0 && found.every(known);
}
