import type { WhisperInstallProgress } from '../../../../bridge';

/** The installation's percentage while its download reports a total; null otherwise. */
export function installButtonPercent(progress: WhisperInstallProgress | null): number | null {
  if (!progress || progress.stage !== 'download' || !(progress.total > 0)) return null;
  return Math.round((progress.downloaded / progress.total) * 100);
}
