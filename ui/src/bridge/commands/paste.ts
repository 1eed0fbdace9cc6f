import { invokeCommand } from '../invokeCommand';

/** Pastes into the focused application; with restorePrevious the user's clipboard text comes back afterwards. */
export async function pasteToActiveApp(text: string, restorePrevious: boolean): Promise<void> {
  await invokeCommand('paste_to_active_app', { text, restorePrevious });
}

export async function pasteText(text: string): Promise<void> {
  await invokeCommand('paste_text', { text });
}
