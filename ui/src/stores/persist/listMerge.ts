// The data file is the store of record; the page's copy may hold edits the
// file has not seen yet (made before the file was first read, or kept after
// a failed write), and the file may hold edits the page has not seen (made
// by hand). Both sides are kept by a merge against the list as it last
// stood in the file, record by record: what one side changed wins over what
// the other left alone, and where both changed a record the page's edit
// wins, since it is the one the user sees.

export interface Identified {
  id: string;
}

/** True when two versions of a record would be written to the file alike. */
export type SameInFile<T> = (a: T, b: T) => boolean;

export function sameJson<T>(a: T, b: T): boolean {
  return a === b || JSON.stringify(a) === JSON.stringify(b);
}

/**
 * `theirs` (the file) with the page's own changes since `base` applied:
 * records the page changed or added, in the file's order, the page's
 * additions last; records the page removed are left out unless the file
 * changed them meanwhile. A file that could only be read in part removes
 * nothing: a record missing from it may be one it failed to describe.
 */
export function mergeLists<T extends Identified>(
  base: readonly T[],
  ours: readonly T[],
  theirs: readonly T[],
  options: { same?: SameInFile<T>; fileMayRemove?: boolean } = {},
): T[] {
  const same = options.same ?? sameJson;
  const fileMayRemove = options.fileMayRemove ?? true;
  const baseById = new Map(base.map((item) => [item.id, item]));
  const oursById = new Map(ours.map((item) => [item.id, item]));
  const changedHere = (mine: T) => {
    const before = baseById.get(mine.id);
    return before === undefined || !same(before, mine);
  };
  const merged: T[] = [];
  const inFile = new Set<string>();
  for (const item of theirs) {
    inFile.add(item.id);
    const mine = oursById.get(item.id);
    const before = baseById.get(item.id);
    if (mine === undefined) {
      // Removed here: gone, unless the file changed it since.
      if (before === undefined || !same(before, item)) merged.push(item);
    } else {
      merged.push(changedHere(mine) ? mine : item);
    }
  }
  for (const mine of ours) {
    if (!inFile.has(mine.id) && (!fileMayRemove || changedHere(mine))) merged.push(mine);
  }
  return merged;
}

/** The records of `base` the file dropped while the page left them as they were. */
export function removedByFile<T extends Identified>(
  base: readonly T[],
  ours: readonly T[],
  theirs: readonly T[],
  same: SameInFile<T> = sameJson,
): T[] {
  const inFile = new Set(theirs.map((item) => item.id));
  const oursById = new Map(ours.map((item) => [item.id, item]));
  return base.filter((before) => {
    const mine = oursById.get(before.id);
    return !inFile.has(before.id) && mine !== undefined && same(before, mine);
  });
}
