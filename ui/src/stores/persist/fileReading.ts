import { isObject } from './dataFile';

// What a data file's text says, before the page takes anything from it. A
// file the page cannot read as it expects (not JSON, no list where the list
// belongs, or elements it would have to drop) must be kept aside before a
// fresh file is written over it: "a small mistake" in a hand edit is still
// the user's data.

export type FileReading<T> =
  /** Empty or white space only: a file to be filled. */
  | { kind: 'empty' }
  /** Every element read as a record. */
  | { kind: 'read'; items: T[] }
  /** Some records could be used, others not; the file must be kept aside. */
  | { kind: 'partly'; items: T[]; dropped: number }
  /** Nothing could be used: not JSON, or no list in it. */
  | { kind: 'unusable'; reason: string };

/** Windows editors start UTF-8 files with a byte order mark. */
const BYTE_ORDER_MARK = '\uFEFF';

/**
 * Reads a data file whose list is the file itself or its `member` list.
 * `normalise` turns the list into records, one record per element it keeps.
 */
export function readFileText<T>(text: string, member: string, normalise: (parsed: unknown) => T[]): FileReading<T> {
  const body = text.startsWith(BYTE_ORDER_MARK) ? text.slice(1) : text;
  if (body.trim() === '') return { kind: 'empty' };
  let parsed: unknown;
  try {
    parsed = JSON.parse(body);
  } catch (failure) {
    return { kind: 'unusable', reason: failure instanceof Error ? failure.message : String(failure) };
  }
  const list = Array.isArray(parsed) ? parsed : isObject(parsed) && Array.isArray(parsed[member]) ? parsed[member] : null;
  if (list === null) return { kind: 'unusable', reason: `no "${member}" list` };
  const items = normalise(parsed);
  const dropped = list.length - items.length;
  return dropped > 0 ? { kind: 'partly', items, dropped } : { kind: 'read', items };
}
