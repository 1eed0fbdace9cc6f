import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { isInsideDesktopShell, registerGlobalHotkey, unregisterGlobalHotkey } from '../../../../bridge';
import { useTranslation } from '../../../../i18n';
import { failureText, reportSwallowed } from '../../../../report';
import { settingsStore } from '../../../../stores/settings';
import { ComboCapture } from './combo';

export interface HotkeyCapture {
  capturing: boolean;
  error: string | null;
  /** "Click to change" while idle, "Cancel" while capturing. */
  toggle(): void;
}

const ignore = (what: string) => (failure: unknown) => reportSwallowed(what, failure);

/**
 * Captures a new dictation hotkey from the next keys pressed anywhere in the
 * window. The current hotkey is let go for the time of the capture, so that
 * pressing it is captured instead of starting a dictation; cancelling or a
 * refused combination takes it back.
 */
export function useHotkeyCapture(): HotkeyCapture {
  const t = useTranslation();
  const [capturing, setCapturing] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const previous = useRef<string | null>(null);
  const detach = useRef<(() => void) | null>(null);

  const end = useCallback(() => {
    detach.current?.();
    detach.current = null;
    setCapturing(false);
  }, []);

  const restorePrevious = useCallback(() => {
    const combo = previous.current;
    previous.current = null;
    if (combo) registerGlobalHotkey(combo).catch(ignore('register hotkey'));
  }, []);

  const commit = useCallback(
    async (combo: string) => {
      end();
      const old = previous.current ?? settingsStore.getState().globalHotkey;
      await unregisterGlobalHotkey(old).catch(ignore('unregister hotkey'));
      try {
        await registerGlobalHotkey(combo);
        previous.current = null;
        settingsStore.getState().setGlobalHotkey(combo);
        setError(null);
      } catch (failure) {
        setError(isInsideDesktopShell() ? t('hotkey.comboUsed') : failureText(failure));
        restorePrevious();
      }
    },
    [end, restorePrevious, t],
  );

  const start = useCallback(() => {
    const current = settingsStore.getState().globalHotkey;
    previous.current = current;
    setError(null);
    setCapturing(true);
    unregisterGlobalHotkey(current).catch(ignore('unregister hotkey'));

    const capture = new ComboCapture();
    const swallow = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      swallow(event);
      const combo = capture.keyDown(event);
      if (combo) void commit(combo);
    };
    const onKeyUp = (event: KeyboardEvent) => {
      swallow(event);
      const combo = capture.keyUp();
      if (combo) void commit(combo);
    };
    window.addEventListener('keydown', onKeyDown, true);
    window.addEventListener('keyup', onKeyUp, true);
    detach.current = () => {
      window.removeEventListener('keydown', onKeyDown, true);
      window.removeEventListener('keyup', onKeyUp, true);
    };
  }, [commit]);

  const cancel = useCallback(() => {
    end();
    setError(null);
    restorePrevious();
  }, [end, restorePrevious]);

  // Leaving the tab mid-capture cancels it, so the old hotkey works again.
  const cancelRef = useRef(cancel);
  useLayoutEffect(() => {
    cancelRef.current = cancel;
  });
  useEffect(
    () => () => {
      if (detach.current) cancelRef.current();
    },
    [],
  );

  return { capturing, error, toggle: capturing ? cancel : start };
}
