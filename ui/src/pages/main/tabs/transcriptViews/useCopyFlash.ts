import { useCallback, useEffect, useRef, useState } from 'react';
import { writeClipboardText } from '../../../../bridge';
import { COPIED_FLASH_MS } from '../../display';
import { reportSwallowed } from '../../../../report';

export interface CopyFlash {
  /** The transcript that shows "Copied!" now; null when none does. */
  copiedId: string | null;
  /** Puts the text on the clipboard, then flags the transcript for a moment. */
  copy(id: string, text: string): Promise<void>;
}

/** One flag per list: copying another transcript moves the flag to it. */
export function useCopyFlash(): CopyFlash {
  const [copiedId, setCopiedId] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const copy = useCallback(async (id: string, text: string) => {
    try {
      await writeClipboardText(text);
    } catch (failure) {
      // Nothing was copied, so nothing says so; the console keeps the reason.
      reportSwallowed('copy transcript', failure);
      return;
    }
    clearTimeout(timer.current);
    setCopiedId(id);
    timer.current = setTimeout(() => setCopiedId(null), COPIED_FLASH_MS);
  }, []);

  return { copiedId, copy };
}
