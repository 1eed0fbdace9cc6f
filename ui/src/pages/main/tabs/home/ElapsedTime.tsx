import { ELAPSED_REFRESH_MS, formatElapsed, useNow } from '../../display';
import { useAppState } from '../../../../stores/app';
import styles from './home.module.css';

/** mm:ss since this window's recording was requested; nothing while it does not record. */
export function ElapsedTime() {
  const startedAt = useAppState((state) => state.recordingStartedAt);
  const recording = useAppState((state) => state.recordingState === 'recording') && startedAt !== null;
  const now = useNow(ELAPSED_REFRESH_MS, recording);
  if (!recording) return null;
  return (
    <span className={styles.homeElapsed} data-testid="home-elapsed">
      {formatElapsed(now - startedAt)}
    </span>
  );
}
