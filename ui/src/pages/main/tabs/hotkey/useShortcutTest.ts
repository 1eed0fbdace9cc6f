import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { registerGlobalHotkey, unregisterGlobalHotkey } from '../../../../bridge';
import { reportSwallowed } from '../../../../report';
import { settingsStore } from '../../../../stores/settings';
import { NO_MODIFIERS, heldMatches, modifiersOf, parseCombo, type HeldKeys } from './combo';
import { keyToken } from './keyToken';

export const DETECTED_FLASH_MS = 1500;

const NOTHING_HELD: HeldKeys = { ...NO_MODIFIERS, key: null };

export interface ShortcutTest {
  testing: boolean;
  held: HeldKeys;
  /** The combination was just pressed exactly. */
  detected: boolean;
  toggle(): void;
}

/**
 * Follows the keyboard so the user can see the hotkey's keys arrive. The
 * hotkey itself is let go meanwhile (a grabbed key never reaches the page)
 * and taken back when the test stops or the tab is left.
 */
export function useShortcutTest(combo: string): ShortcutTest {
  const [testing, setTesting] = useState(false);
  const [held, setHeld] = useState<HeldKeys>(NOTHING_HELD);
  const [detected, setDetected] = useState(false);
  const detach = useRef<(() => void) | null>(null);
  const flash = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const testedCombo = useRef(combo);

  const stop = useCallback(() => {
    if (!detach.current) return;
    detach.current();
    detach.current = null;
    clearTimeout(flash.current);
    setTesting(false);
    setHeld(NOTHING_HELD);
    setDetected(false);
    // The stored hotkey, not the tested one: a capture may have replaced it meanwhile.
    registerGlobalHotkey(settingsStore.getState().globalHotkey).catch((failure) =>
      reportSwallowed('register hotkey', failure),
    );
  }, []);

  const start = useCallback(() => {
    testedCombo.current = combo;
    const wanted = parseCombo(combo);
    unregisterGlobalHotkey(combo).catch((failure) => reportSwallowed('unregister hotkey', failure));
    let current: HeldKeys = NOTHING_HELD;
    const update = (next: HeldKeys) => {
      current = next;
      setHeld(next);
      if (heldMatches(next, wanted)) {
        setDetected(true);
        clearTimeout(flash.current);
        flash.current = setTimeout(() => setDetected(false), DETECTED_FLASH_MS);
      }
    };
    const onKeyDown = (event: KeyboardEvent) => {
      event.preventDefault();
      update({ ...modifiersOf(event), key: keyToken(event) ?? current.key });
    };
    const onKeyUp = (event: KeyboardEvent) => {
      event.preventDefault();
      const token = keyToken(event);
      update({ ...modifiersOf(event), key: token && token === current.key ? null : current.key });
    };
    const onBlur = () => update(NOTHING_HELD);
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    window.addEventListener('blur', onBlur);
    detach.current = () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
      window.removeEventListener('blur', onBlur);
    };
    setTesting(true);
  }, [combo]);

  // A new hotkey ends the test of the old one.
  useEffect(() => {
    if (detach.current && testedCombo.current !== combo) stop();
  }, [combo, stop]);

  const stopRef = useRef(stop);
  useLayoutEffect(() => {
    stopRef.current = stop;
  });
  useEffect(() => () => stopRef.current(), []);

  return { testing, held, detected, toggle: testing ? stop : start };
}
