import { invokeCommand } from '../invokeCommand';
import type { DesktopPaths } from '../types';

/** Pastes into the focused application; with restorePrevious the user's clipboard text comes back afterwards. */
export async function pasteToActiveApp(text: string, restorePrevious: boolean): Promise<void> {
  await invokeCommand('paste_to_active_app', { text, restorePrevious });
}

/** The user's window classes and their paste keys, "class = keys" a line; replaces the ones set before. */
export async function setPasteKeyRules(rules: string): Promise<void> {
  await invokeCommand('set_paste_key_rules', { rules });
}

export async function pasteText(text: string): Promise<void> {
  await invokeCommand('paste_text', { text });
}

/** The session's shortcut, paste and clipboard paths; null outside the desktop shell. */
export async function getDesktopPaths(): Promise<DesktopPaths | null> {
  return (await invokeCommand('get_desktop_paths', {})) ?? null;
}
