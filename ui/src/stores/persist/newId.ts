/**
 * A random UUID, or where the page cannot make one (an insecure origin),
 * `groups` groups of 8 random hexadecimal digits joined by "-".
 */
export function newId(groups: number): string {
  const uuid = globalThis.crypto?.randomUUID?.();
  if (uuid) return uuid;
  return Array.from({ length: groups }, randomHexGroup).join('-');
}

function randomHexGroup(): string {
  const word = new Uint32Array(1);
  if (globalThis.crypto?.getRandomValues) globalThis.crypto.getRandomValues(word);
  else word[0] = Math.floor(Math.random() * 2 ** 32);
  return word[0].toString(16).padStart(8, '0');
}
