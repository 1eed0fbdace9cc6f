import { useMemo } from 'react';
import type { DataFile } from '../../../../bridge';
import { dataFileStatus, unsavedIds } from '../../../../stores/dataFiles';
import { sameJson } from '../../../../stores/persist/listMerge';
import { useSelection } from '../../../../stores/useSelection';

const NONE = new Set<string>();

/**
 * The ids of the records the tab shows that its data file does not hold,
 * while the file cannot take them. A change that is only waiting for its
 * write is not marked: it is saved a moment later.
 */
export function useUnsavedIds<T extends { id: string }>(
  file: DataFile,
  items: readonly T[],
  same: (a: T, b: T) => boolean = sameJson,
): Set<string> {
  const { saved, held } = useSelection(dataFileStatus[file], (status) => ({
    saved: status.saved,
    held: status.problem !== null && status.problem.kind !== 'setAside',
  }));
  return useMemo(
    () => (held ? unsavedIds(items, saved as readonly T[] | null, same) : NONE),
    [items, saved, held, same],
  );
}
