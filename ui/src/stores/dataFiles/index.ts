import type { DataFile } from '../../bridge';
import { createFileStatus, type FileStatusStore } from '../persist/fileStatus';
import type { Identified } from '../persist/listMerge';

// How each data file stands, for the tab that edits its list; the main
// window's file mirrors keep these up to date.
export const dataFileStatus: Readonly<Record<DataFile, FileStatusStore<Identified>>> = {
  dictionary: createFileStatus(),
  providers: createFileStatus(),
  snippets: createFileStatus(),
};

export type { FileProblem, FileStatus } from '../persist/fileStatus';
export { unsavedIds } from '../persist/fileStatus';
