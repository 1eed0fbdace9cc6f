// Helpers shared by the normalisers of the data files, which must accept
// whatever a hand or another tool left in them.

/** The list of a data file: the file itself when it is a list, else its `member` list, else none. */
export function listIn(parsed: unknown, member: string): unknown[] {
  if (Array.isArray(parsed)) return parsed;
  if (isObject(parsed) && Array.isArray(parsed[member])) return parsed[member];
  return [];
}

export function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

export function isNonEmptyText(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

export function isNonBlankText(value: unknown): value is string {
  return typeof value === 'string' && value.trim() !== '';
}

/** A number JSON can write back: "1e999" reads as Infinity, which would be written as null. */
export function isFiniteNumber(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value);
}

/** Gives each element its own id: its own when it has a fresh one, else a new one. */
export function idAllocator(makeId: () => string): (candidate: unknown) => string {
  const used = new Set<string>();
  return (candidate) => {
    let id = isNonEmptyText(candidate) && !used.has(candidate) ? candidate : makeId();
    while (used.has(id)) id = makeId();
    used.add(id);
    return id;
  };
}

/** JSON text with two-space indentation, as every data file is written. */
export function dataFileText(contents: unknown): string {
  return JSON.stringify(contents, null, 2);
}
