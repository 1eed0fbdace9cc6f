/**
 * The Home host's transcript id: a random UUID, or where the page cannot
 * make one, the epoch milliseconds and 8 random hexadecimal digits.
 */
export function homeTranscriptId(now: number, randomUuid: string | null): string {
  return randomUuid ?? `${now}-${randomHex8()}`;
}

function randomHex8(): string {
  const word = new Uint32Array(1);
  if (globalThis.crypto?.getRandomValues) globalThis.crypto.getRandomValues(word);
  else word[0] = Math.floor(Math.random() * 2 ** 32);
  return word[0].toString(16).padStart(8, '0');
}
