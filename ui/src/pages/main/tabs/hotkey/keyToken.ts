// How a key press is written in a hotkey combination: by the physical key
// where that names it (so a layout does not change the letter), else by the
// key's value.

/** What a key event tells about the key; a subset of KeyboardEvent. */
export interface KeyFacts {
  key: string;
  code: string;
}

const MODIFIER_KEYS = new Set(['Control', 'Shift', 'Alt', 'Meta', 'OS']);

const NAMED_CODES: Readonly<Record<string, string>> = {
  Space: 'Space',
  Enter: 'Enter',
  NumpadEnter: 'Enter',
  Escape: 'Esc',
  Tab: 'Tab',
  Backspace: 'Backspace',
  Delete: 'Delete',
  Insert: 'Insert',
  Home: 'Home',
  End: 'End',
  PageUp: 'PageUp',
  PageDown: 'PageDown',
  ArrowUp: 'Up',
  ArrowDown: 'Down',
  ArrowLeft: 'Left',
  ArrowRight: 'Right',
  Minus: '-',
  Equal: '=',
  BracketLeft: '[',
  BracketRight: ']',
  Backslash: '\\',
  Semicolon: ';',
  Quote: "'",
  Backquote: '`',
  Comma: ',',
  Period: '.',
  Slash: '/',
  NumpadAdd: 'Num+',
  NumpadSubtract: 'Num-',
  NumpadMultiply: 'Num*',
  NumpadDivide: 'Num/',
  NumpadDecimal: 'Num.',
};

export function isModifierKey(key: string): boolean {
  return MODIFIER_KEYS.has(key);
}

/** The key's name in a combination; null for modifiers and keys without a name. */
export function keyToken({ key, code }: KeyFacts): string | null {
  if (isModifierKey(key)) return null;
  let match: RegExpExecArray | null;
  if ((match = /^Key([A-Z])$/.exec(code))) return match[1];
  if ((match = /^Digit([0-9])$/.exec(code))) return match[1];
  if ((match = /^Numpad([0-9])$/.exec(code))) return `Num${match[1]}`;
  if (/^F([1-9]|1[0-9]|2[0-4])$/.test(code)) return code;
  if (Object.hasOwn(NAMED_CODES, code)) return NAMED_CODES[code];
  if (key === ' ') return 'Space';
  // A plus sign joins the parts of a combination and white space around
  // them is dropped, so a value holding either cannot be written as a key.
  if (/[+\s]/.test(key)) return null;
  if ([...key].length === 1) return key.toUpperCase();
  if (key && key !== 'Dead' && key !== 'Unidentified') return key;
  return null;
}
