import { describe, expect, it } from 'vitest';
import { hotkeyCommands, shellWord, swayBindings, swayCombo } from './bindingLines';

describe('the hotkey in sway key names', () => {
  it.each([
    ['Ctrl+Shift+Space', 'Ctrl+Shift+space'],
    ['Alt+Meta+K', 'Mod1+Mod4+k'],
    ['Ctrl+F9', 'Ctrl+F9'],
    ['Shift+Num+', 'Shift+KP_Add'],
    ['Ctrl+Num7', 'Ctrl+KP_7'],
    ['Ctrl+PageDown', 'Ctrl+Next'],
    ['Ctrl+/', 'Ctrl+slash'],
    ['Ctrl+Shift', 'Ctrl+Shift_L'],
    ['Meta', 'Super_L'],
  ])('%s is %s', (combo, expected) => {
    expect(swayCombo(combo)).toBe(expected);
  });
});

describe('the lines to bind', () => {
  it('gives sway a press without repeats and a release', () => {
    expect(swayBindings('Ctrl+Shift+Space', '/usr/bin/borvanta-voice')).toEqual([
      'bindsym --no-repeat Ctrl+Shift+space exec /usr/bin/borvanta-voice --hotkey press',
      'bindsym --release Ctrl+Shift+space exec /usr/bin/borvanta-voice --hotkey release',
    ]);
  });

  it('quotes a program path a shell would split or expand', () => {
    expect(shellWord("/home/o'neil/My Apps/borvanta-voice")).toBe("'/home/o'\\''neil/My Apps/borvanta-voice'");
    expect(hotkeyCommands('/opt/$HOME/bv').toggle).toBe("'/opt/$HOME/bv' --hotkey toggle");
  });
});
