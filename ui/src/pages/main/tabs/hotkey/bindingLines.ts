// What a user binds in a desktop without a global shortcut service for
// programs: the hotkey in the desktop's own key names, running the program
// with `--hotkey press|release|toggle`, which reaches the running instance.
import { parseCombo } from './combo';

/** Our key names (as the capture writes them) in xkb's, which sway's bindsym takes. */
const XKB_KEYS: Readonly<Record<string, string>> = {
  Space: 'space',
  Enter: 'Return',
  Tab: 'Tab',
  Esc: 'Escape',
  Escape: 'Escape',
  Backspace: 'BackSpace',
  Delete: 'Delete',
  Insert: 'Insert',
  Home: 'Home',
  End: 'End',
  PageUp: 'Prior',
  PageDown: 'Next',
  Up: 'Up',
  Down: 'Down',
  Left: 'Left',
  Right: 'Right',
  'Num+': 'KP_Add',
  'Num-': 'KP_Subtract',
  'Num*': 'KP_Multiply',
  'Num/': 'KP_Divide',
  'Num.': 'KP_Decimal',
  '-': 'minus',
  '=': 'equal',
  '[': 'bracketleft',
  ']': 'bracketright',
  '\\': 'backslash',
  ';': 'semicolon',
  "'": 'apostrophe',
  '`': 'grave',
  ',': 'comma',
  '.': 'period',
  '/': 'slash',
};

function xkbKey(key: string): string {
  if (XKB_KEYS[key]) return XKB_KEYS[key];
  if (/^Num[0-9]$/.test(key)) return `KP_${key.slice(3)}`;
  if (/^[A-Za-z]$/.test(key)) return key.toLowerCase();
  return key; // digits and F1…F24 are named alike
}

/**
 * The combination as sway's bindsym writes it ("Ctrl+Shift+space"). A
 * combination of modifiers alone binds its last modifier's key, held with
 * the others ("Ctrl+Shift" is "Ctrl+Shift_L").
 */
export function swayCombo(combo: string): string {
  const { ctrl, shift, alt, meta, key } = parseCombo(combo);
  const held: [boolean, string, string][] = [
    [ctrl, 'Ctrl', 'Control_L'],
    [shift, 'Shift', 'Shift_L'],
    [alt, 'Mod1', 'Alt_L'],
    [meta, 'Mod4', 'Super_L'],
  ];
  const modifiers = held.filter(([on]) => on);
  if (key) return [...modifiers.map(([, name]) => name), xkbKey(key)].join('+');
  const last = modifiers.pop();
  return [...modifiers.map(([, name]) => name), ...(last ? [last[2]] : [])].join('+');
}

/** The program as a shell reads it: quoted when it holds anything but plain path characters. */
export function shellWord(path: string): string {
  return /^[\w./+-]+$/.test(path) ? path : `'${path.replaceAll("'", `'\\''`)}'`;
}

/** sway's two lines: the press without its repeats, and the release. */
export function swayBindings(combo: string, program: string): string[] {
  const keys = swayCombo(combo);
  const run = shellWord(program);
  return [
    `bindsym --no-repeat ${keys} exec ${run} --hotkey press`,
    `bindsym --release ${keys} exec ${run} --hotkey release`,
  ];
}

/** The commands for any desktop: press, release, and toggle for bindings that fire once. */
export function hotkeyCommands(program: string): { press: string; release: string; toggle: string } {
  const run = shellWord(program);
  return { press: `${run} --hotkey press`, release: `${run} --hotkey release`, toggle: `${run} --hotkey toggle` };
}
