import { invokeCommand } from '../invokeCommand';

export async function registerGlobalHotkey(combo: string): Promise<void> {
  await invokeCommand('register_global_hotkey', { combo });
}

export async function unregisterGlobalHotkey(combo: string): Promise<void> {
  await invokeCommand('unregister_global_hotkey', { combo });
}

/** Resolves once no mouse button is held any more. */
export async function waitMouseRelease(): Promise<void> {
  await invokeCommand('wait_mouse_release', {});
}
