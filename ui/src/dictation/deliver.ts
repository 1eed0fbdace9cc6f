import type { DictationDeps } from './deps';

/**
 * Hands the finished text to the user: pasted into the focused application
 * (leaving it on the clipboard when auto-copy is on too), or only copied,
 * or neither. Rejects when the paste or the copy fails.
 */
export async function deliver(deps: DictationDeps, text: string): Promise<void> {
  const { autoPasteOnComplete, autoCopyOnComplete } = deps.settings();
  if (autoPasteOnComplete) await deps.commands.pasteToActiveApp(text, !autoCopyOnComplete);
  else if (autoCopyOnComplete) await deps.writeClipboard(text);
}
