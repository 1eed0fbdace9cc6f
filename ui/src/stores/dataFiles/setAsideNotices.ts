import type { DataFile } from '../../bridge';
import type { FileStatusStore } from '../persist/fileStatus';
import type { Identified } from '../persist/listMerge';
import type { PageStorage } from '../persist/pageStorage';

// A data file kept aside at start may be noticed only days later, when the
// user next opens its tab: the notice naming the copy is kept in local
// storage until the user dismisses it, across restarts.

export const SET_ASIDE_NOTICES_KEY = 'borvanta-voice-set-aside-files';

type Notices = Partial<Record<DataFile, { path: string; kept: number }>>;

function read(storage: PageStorage): Notices {
  try {
    const parsed: unknown = JSON.parse(storage.getItem(SET_ASIDE_NOTICES_KEY) ?? '{}');
    return typeof parsed === 'object' && parsed !== null ? (parsed) : {};
  } catch {
    return {};
  }
}

/** Shows the notices kept from earlier runs and keeps each new one; returns how to dismiss one. */
export function keepSetAsideNotices(
  storage: PageStorage,
  statuses: Readonly<Record<DataFile, FileStatusStore<Identified>>>,
): (file: DataFile) => void {
  const notices = read(storage);
  const save = () => storage.setItem(SET_ASIDE_NOTICES_KEY, JSON.stringify(notices));
  for (const [file, status] of Object.entries(statuses) as [DataFile, FileStatusStore<Identified>][]) {
    const kept = notices[file];
    if (kept && typeof kept.path === 'string') status.setState({ problem: { kind: 'setAside', ...kept } });
    status.subscribe(({ problem }) => {
      if (problem?.kind !== 'setAside' || notices[file]?.path === problem.path) return;
      notices[file] = { path: problem.path, kept: problem.kept };
      save();
    });
  }
  return (file) => {
    if (statuses[file].getState().problem?.kind === 'setAside') statuses[file].setState({ problem: null });
    delete notices[file];
    save();
  };
}
