import type { DataFile } from '../../bridge';
import { createFileStatus, type FileStatusStore } from '../persist/fileStatus';
import type { Identified } from '../persist/listMerge';
import type { PageStorage } from '../persist/pageStorage';
import { keepSetAsideNotices } from './setAsideNotices';

// How each data file stands, for the tab that edits its list; the main
// window's file mirrors keep these up to date.
export const dataFileStatus: Readonly<Record<DataFile, FileStatusStore<Identified>>> = {
  dictionary: createFileStatus(),
  providers: createFileStatus(),
  snippets: createFileStatus(),
};

let dismissSetAside: (file: DataFile) => void = (file) => dataFileStatus[file].setState({ problem: null });

/** Closes the notice of a file kept aside, for good. */
export function dismissSetAsideNotice(file: DataFile): void {
  dismissSetAside(file);
}

/** The main window keeps the notices of files kept aside until they are dismissed. */
export function keepSetAsideNoticesIn(storage: PageStorage): void {
  dismissSetAside = keepSetAsideNotices(storage, dataFileStatus);
}

export type { FileProblem, FileStatus } from '../persist/fileStatus';
export { unsavedIds } from '../persist/fileStatus';
