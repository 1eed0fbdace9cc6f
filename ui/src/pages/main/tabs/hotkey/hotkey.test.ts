import { describe, expect, it } from 'vitest';
import { ComboCapture, heldMatches, comboCaps, parseCombo, type KeyEventFacts } from './combo';
import { keyToken } from './keyToken';

describe('key token', () => {
  it.each([
    ['KeyA', 'a', 'A'],
    ['KeyZ', 'й', 'Z'],
    ['Digit0', ')', '0'],
    ['Digit9', '9', '9'],
    ['Numpad0', '0', 'Num0'],
    ['Numpad7', 'Home', 'Num7'],
    ['F1', 'F1', 'F1'],
    ['F24', 'F24', 'F24'],
    ['Space', ' ', 'Space'],
    ['Enter', 'Enter', 'Enter'],
    ['NumpadEnter', 'Enter', 'Enter'],
    ['Escape', 'Escape', 'Esc'],
    ['Tab', 'Tab', 'Tab'],
    ['Backspace', 'Backspace', 'Backspace'],
    ['Delete', 'Delete', 'Delete'],
    ['Insert', 'Insert', 'Insert'],
    ['Home', 'Home', 'Home'],
    ['End', 'End', 'End'],
    ['PageUp', 'PageUp', 'PageUp'],
    ['PageDown', 'PageDown', 'PageDown'],
    ['ArrowUp', 'ArrowUp', 'Up'],
    ['ArrowDown', 'ArrowDown', 'Down'],
    ['ArrowLeft', 'ArrowLeft', 'Left'],
    ['ArrowRight', 'ArrowRight', 'Right'],
    ['Minus', '_', '-'],
    ['Equal', '+', '='],
    ['BracketLeft', '{', '['],
    ['BracketRight', '}', ']'],
    ['Backslash', '|', '\\'],
    ['Semicolon', ':', ';'],
    ['Quote', '"', "'"],
    ['Backquote', '~', '`'],
    ['Comma', '<', ','],
    ['Period', '>', '.'],
    ['Slash', '?', '/'],
    ['NumpadAdd', '+', 'Num+'],
    ['NumpadSubtract', '-', 'Num-'],
    ['NumpadMultiply', '*', 'Num*'],
    ['NumpadDivide', '/', 'Num/'],
    ['NumpadDecimal', '.', 'Num.'],
    // Keys without a code of their own go by their value.
    ['', ' ', 'Space'],
    ['IntlBackslash', 'ä', 'Ä'],
    ['MediaPlayPause', 'MediaPlayPause', 'MediaPlayPause'],
  ])('%s (key %j) is %j', (code, key, token) => {
    expect(keyToken({ code, key })).toBe(token);
  });

  it.each([
    ['ControlLeft', 'Control'],
    ['ShiftRight', 'Shift'],
    ['AltLeft', 'Alt'],
    ['MetaLeft', 'Meta'],
    ['OSLeft', 'OS'],
    ['IntlBackslash', 'Dead'],
    ['', 'Unidentified'],
    ['', ''],
    ['IntlRo', '+'],
    ['', ' +'],
  ])('%s (key %j) has none', (code, key) => {
    expect(keyToken({ code, key })).toBeNull();
  });
});

type Step = ['down' | 'up', string, string, ...('ctrl' | 'shift' | 'alt' | 'meta')[]];

function event(code: string, key: string, held: string[]): KeyEventFacts {
  return {
    code,
    key,
    ctrlKey: held.includes('ctrl'),
    shiftKey: held.includes('shift'),
    altKey: held.includes('alt'),
    metaKey: held.includes('meta'),
  };
}

/** The combination committed by a sequence of presses and releases, and at which step. */
function capture(steps: Step[]): [string | null, number] {
  const capture = new ComboCapture();
  for (const [i, [direction, code, key, ...held]] of steps.entries()) {
    const facts = event(code, key, held);
    const combo = direction === 'down' ? capture.keyDown(facts) : capture.keyUp();
    if (combo) return [combo, i];
  }
  return [null, -1];
}

describe('capturing a combination', () => {
  it.each<[string, Step[], string | null, number]>([
    [
      'Ctrl, Shift, then releasing Shift: the two modifiers',
      [
        ['down', 'ControlLeft', 'Control', 'ctrl'],
        ['down', 'ShiftLeft', 'Shift', 'ctrl', 'shift'],
        ['up', 'ShiftLeft', 'Shift', 'ctrl'],
      ],
      'Ctrl+Shift',
      2,
    ],
    [
      'Ctrl+Shift+K: on the press of K, before any release',
      [
        ['down', 'ControlLeft', 'Control', 'ctrl'],
        ['down', 'ShiftLeft', 'Shift', 'ctrl', 'shift'],
        ['down', 'KeyK', 'K', 'ctrl', 'shift'],
      ],
      'Ctrl+Shift+K',
      2,
    ],
    ['F9 alone', [['down', 'F9', 'F9']], 'F9', 0],
    ['Escape commits, it does not cancel', [['down', 'Escape', 'Escape']], 'Esc', 0],
    [
      'modifiers in the fixed order, whatever the order pressed',
      [
        ['down', 'MetaLeft', 'Meta', 'meta'],
        ['down', 'AltLeft', 'Alt', 'alt', 'meta'],
        ['down', 'ControlLeft', 'Control', 'ctrl', 'alt', 'meta'],
        ['down', 'Space', ' ', 'ctrl', 'alt', 'meta'],
      ],
      'Ctrl+Alt+Meta+Space',
      3,
    ],
    ['the keypad plus, which the core then refuses', [['down', 'NumpadAdd', '+', 'ctrl']], 'Ctrl+Num+', 0],
    ['a release with no modifier pressed commits nothing', [['up', 'KeyA', 'a']], null, -1],
    ['a dead key commits nothing', [['down', 'IntlBackslash', 'Dead']], null, -1],
  ])('%s', (_, steps, combo, at) => {
    expect(capture(steps)).toEqual([combo, at]);
  });

  it('commits once per capture', () => {
    const capture = new ComboCapture();
    expect(capture.keyDown(event('KeyA', 'a', ['ctrl']))).toBe('Ctrl+A');
    expect(capture.keyDown(event('KeyB', 'b', []))).toBeNull();
    expect(capture.keyUp()).toBeNull();
  });
});

describe('the shortcut test', () => {
  const held = (key: string | null, ...mods: string[]) => ({
    ctrl: mods.includes('ctrl'),
    shift: mods.includes('shift'),
    alt: mods.includes('alt'),
    meta: mods.includes('meta'),
    key,
  });

  it.each([
    ['Ctrl+Shift+Space', held('Space', 'ctrl', 'shift'), true],
    ['Ctrl+Shift+Space', held('Space', 'ctrl', 'shift', 'alt'), false],
    ['Ctrl+Shift+Space', held(null, 'ctrl', 'shift'), false],
    ['Ctrl+Shift', held(null, 'ctrl', 'shift'), true],
    ['Ctrl+Shift', held('K', 'ctrl', 'shift'), false],
    ['F9', held('F9'), true],
  ])('%s matches %j: %s', (combo, keys, matches) => {
    expect(heldMatches(keys, parseCombo(combo))).toBe(matches);
  });

  it('writes Meta as Win on the key caps', () => {
    expect(comboCaps('Ctrl+Meta+Space')).toEqual(['Ctrl', 'Win', 'Space']);
  });
});
