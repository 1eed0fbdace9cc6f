import { invokeCommand } from '../invokeCommand';
import type { UpdateInfo } from '../types';

export function getAppVersion(): Promise<string> {
  return invokeCommand('get_app_version', {});
}

/** The newer release, or null when the running version is the latest. */
export function checkForUpdate(): Promise<UpdateInfo | null> {
  return invokeCommand('check_for_update', {});
}

/** Downloads, verifies and starts the installer; the program then ends. */
export async function installUpdate(): Promise<void> {
  await invokeCommand('install_update', {});
}
