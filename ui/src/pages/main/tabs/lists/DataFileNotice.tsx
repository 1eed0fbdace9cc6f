import { TriangleAlert } from 'lucide-react';
import type { DataFile } from '../../../../bridge';
import { useTranslation } from '../../../../i18n';
import { dataFileStatus, dismissSetAsideNotice, type FileProblem } from '../../../../stores/dataFiles';
import { MAX_FILE_RECORDS } from '../../../../stores/persist/fileMirror';
import { useSelection } from '../../../../stores/useSelection';
import styles from './dataFileNotice.module.css';
import { Button } from '../../../../components';

type Translate = ReturnType<typeof useTranslation>;

/** A path or file name inside a sentence keeps its own left-to-right order in a right-to-left page. */
const isolated = (text: string) => `\u2066${text}\u2069`;

function noticeText(t: Translate, file: string, problem: FileProblem): string {
  switch (problem.kind) {
    case 'setAside':
      return t('dataFile.setAside', { file, path: isolated(problem.path), count: problem.kept });
    case 'readFailed':
      return t('dataFile.readFailed', { file, message: problem.message });
    case 'setAsideFailed':
      return t('dataFile.setAsideFailed', { file, message: problem.message });
    case 'writeFailed':
      return t('dataFile.writeFailed', { file, message: problem.message });
    case 'tooLarge':
      return t('dataFile.tooLarge', { file, count: problem.count, max: MAX_FILE_RECORDS });
  }
}

/** How the tab's data file stands, when something about it needs the user. */
export function DataFileNotice({ file }: { file: DataFile }) {
  const t = useTranslation();
  const problem = useSelection(dataFileStatus[file], (status) => status.problem);
  if (problem === null) return null;
  // A copy kept aside is news to read once (it stays, across restarts, until
  // dismissed); the others stand until mended.
  const dismissable = problem.kind === 'setAside';
  return (
    <div className={styles.fileNotice} role="alert" data-kind={problem.kind} data-testid="file-notice">
      <TriangleAlert className={styles.fileNoticeIcon} size={15} aria-hidden />
      <span className={styles.fileNoticeText} dir="auto">
        {noticeText(t, isolated(`${file}.json`), problem)}
      </span>
      {dismissable && (
        <Button size="small" onClick={() => dismissSetAsideNotice(file)}>
          {t('dataFile.dismiss')}
        </Button>
      )}
    </div>
  );
}
