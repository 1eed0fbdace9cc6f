import { invokeCommand, invokeCommandWithoutFallback } from '../invokeCommand';

// Secret values pass straight through to the core; nothing here keeps or logs them.

export async function saveSecret(key: string, value: string): Promise<void> {
  await invokeCommand('save_secret', { key, value });
}

/** The stored value, or null when nothing is stored under the key. */
export function getSecret(key: string): Promise<string | null> {
  return invokeCommand('get_secret', { key });
}

/**
 * The stored value, or null when nothing is stored under the key; a store
 * that cannot be read (locked, or no Secret Service) rejects with its reason.
 */
export function readSecretOrFail(key: string): Promise<string | null> {
  return invokeCommandWithoutFallback('get_secret', { key });
}

export async function deleteSecret(key: string): Promise<void> {
  await invokeCommand('delete_secret', { key });
}
