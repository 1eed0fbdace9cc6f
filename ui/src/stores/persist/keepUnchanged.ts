// A reload replaces a store's record with what storage holds, parsed afresh:
// every list and record would be a new object even where nothing changed,
// and every component selecting one would draw again. Keeping the previous
// object wherever the new one equals it lets a change redraw only what it
// changed. (The same idea as structural sharing in data-fetching libraries,
// with list elements matched by their `id` so an insertion or removal does
// not make every later element look changed.)

/**
 * `next`, with every part that equals the same part of `previous` replaced by
 * `previous`'s object. Equal means the same JSON value: plain objects and
 * lists compared member by member, anything else by identity.
 */
export function keepUnchanged<T>(previous: unknown, next: T): T {
  if (Object.is(previous, next)) return next;
  if (Array.isArray(previous) && Array.isArray(next)) return keepUnchangedList(previous, next) as T;
  if (isPlainObject(previous) && isPlainObject(next)) return keepUnchangedRecord(previous, next) as T;
  return next;
}

/**
 * A store record after a reload: always a new object, so the store tells its
 * listeners, but each field kept from `previous` where it did not change.
 */
export function keepUnchangedFields<S extends object>(previous: S, next: S): S {
  const kept = { ...next } as Record<string, unknown>;
  const before = previous as Record<string, unknown>;
  for (const field of Object.keys(kept)) kept[field] = keepUnchanged(before[field], kept[field]);
  return kept as S;
}

function keepUnchangedList(previous: readonly unknown[], next: readonly unknown[]): readonly unknown[] {
  const previousById = new Map<string, unknown>();
  for (const element of previous) if (hasId(element)) previousById.set(element.id, element);

  let same = previous.length === next.length;
  const kept = next.map((element, index) => {
    const counterpart = hasId(element) ? previousById.get(element.id) : previous[index];
    const keptElement = keepUnchanged(counterpart, element);
    if (keptElement !== previous[index]) same = false;
    return keptElement;
  });
  return same ? previous : kept;
}

function keepUnchangedRecord(
  previous: Record<string, unknown>,
  next: Record<string, unknown>,
): Record<string, unknown> {
  const fields = Object.keys(next);
  let same = fields.length === Object.keys(previous).length;
  const kept: Record<string, unknown> = {};
  for (const field of fields) {
    kept[field] = keepUnchanged(previous[field], next[field]);
    if (!Object.hasOwn(previous, field) || kept[field] !== previous[field]) same = false;
  }
  return same ? previous : kept;
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (typeof value !== 'object' || value === null) return false;
  const prototype: unknown = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

function hasId(value: unknown): value is { id: string } {
  return isPlainObject(value) && typeof value.id === 'string';
}
