import { dataFileText, idAllocator, isFiniteNumber, isObject, listIn } from '../persist/dataFile';
import type { ListConfig, ListItem } from './listConfig';
import { newListItemId } from './listStore';

// The data file of a list ({"version": …, "<field>": [...]}, two-space
// indented): every item with all its fields, so the list can be edited by
// hand or by other tools. Reading accepts whatever such an edit left: a bare
// list, members in any order, missing or doubled ids, unknown members.

export interface ListFileContext {
  now: number;
  makeId: () => string;
}

export interface ListFile<T extends ListItem> {
  serialise(items: readonly T[]): string;
  /** The items a parsed file describes. */
  normalise(parsed: unknown, context?: ListFileContext): T[];
}

export function listFile<T extends ListItem, F extends string>(
  config: ListConfig<T, F>,
): ListFile<T> {
  const { field, file } = config;

  /** The item with its members in the file's order, whatever order it holds them in. */
  const ordered = (item: T): T => {
    const out: Record<string, unknown> = {};
    for (const member of file.members) out[member] = item[member];
    return out as T;
  };

  return {
    serialise: (items) => dataFileText({ version: file.version, [field]: items.map(ordered) }),

    normalise(parsed, context = { now: Date.now(), makeId: newListItemId }) {
      const allocateId = idAllocator(context.makeId);
      const items: T[] = [];
      for (const element of listIn(parsed, field)) {
        if (!isObject(element)) continue;
        const fields = file.readElement(element);
        if (fields === null) continue;
        const createdAt = isFiniteNumber(element.createdAt) ? element.createdAt : context.now;
        items.push(ordered({ ...fields, id: allocateId(element.id), createdAt } as T));
      }
      return items;
    },
  };
}
