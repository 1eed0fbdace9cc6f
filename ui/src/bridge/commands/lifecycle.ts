import type { TrayMenu } from '../commandTable';
import { invokeCommand } from '../invokeCommand';

export type { TrayMenu } from '../commandTable';

// How the program lives on the desktop: the tray, the start at login, and
// a dictation asked for by the launch that started it.

/** Whether closing the main window keeps the program running in the tray. */
export async function setKeepInTray(keep: boolean): Promise<void> {
  await invokeCommand('set_keep_in_tray', { keep });
}

/** Writes or removes the desktop's entry that starts the program at login. */
export async function setStartAtLogin(enabled: boolean): Promise<void> {
  await invokeCommand('set_start_at_login', { enabled });
}

/** True once when the program was started to dictate (`--toggle` with none running). */
export async function takeDictationAtStart(): Promise<boolean> {
  return invokeCommand('take_dictation_at_start', {});
}

/** The dictation's state for the tray icon: "idle", "recording", "processing", "transcribing" or "error". */
export async function setTrayState(state: string): Promise<void> {
  await invokeCommand('set_tray_state', { state });
}

export async function setTrayMenu(menu: TrayMenu): Promise<void> {
  await invokeCommand('set_tray_menu', menu);
}
