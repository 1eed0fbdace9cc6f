import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { ComboCapture, comboCaps, heldMatches, parseCombo, type KeyEventFacts } from './combo';
import { keyToken } from './keyToken';

// Codes and values a keyboard sends, named ones and odd ones alike.
const codes = fc.oneof(
  fc.constantFrom('KeyA', 'KeyZ', 'Digit5', 'Numpad3', 'NumpadAdd', 'NumpadSubtract', 'F13', 'Space', 'Minus'),
  fc.constantFrom('', 'IntlBackslash', 'IntlRo', 'MediaPlayPause', 'ControlLeft'),
  fc.string({ maxLength: 12 }),
);
const keys = fc.oneof(
  fc.constantFrom('+', '++', 'a', 'ß', ' ', 'Dead', 'Unidentified', 'Control', 'AudioVolumeUp', 'Num'),
  fc.string({ maxLength: 4 }),
  fc.string({ unit: 'grapheme', maxLength: 2 }),
);
const keyEvents = fc.record<KeyEventFacts>({
  code: codes,
  key: keys,
  ctrlKey: fc.boolean(),
  shiftKey: fc.boolean(),
  altKey: fc.boolean(),
  metaKey: fc.boolean(),
});

describe('the combination builder', () => {
  it('writes every captured key so that it reads back as the same keys', () => {
    fc.assert(
      fc.property(keyEvents, (event) => {
        const combo = new ComboCapture().keyDown(event);
        const token = keyToken(event);
        if (token === null) {
          expect(combo).toBeNull();
          return;
        }
        const held = { ctrl: event.ctrlKey, shift: event.shiftKey, alt: event.altKey, meta: event.metaKey, key: token };
        expect(parseCombo(combo!)).toEqual(held);
        // The shortcut test knows it when pressed again, one cap per key.
        expect(heldMatches(held, parseCombo(combo!))).toBe(true);
        expect(comboCaps(combo!)).toHaveLength([event.ctrlKey, event.shiftKey, event.altKey, event.metaKey].filter(Boolean).length + 1);
      }),
    );
  });
});
