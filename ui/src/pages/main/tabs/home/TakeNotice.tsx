import { useTranslation } from '../../../../i18n';
import { useAppState } from '../../../../stores/app';
import styles from './home.module.css';

/** What became of this window's last take when it left no transcript; until the next start. */
export function TakeNotice() {
  const t = useTranslation();
  const notice = useAppState((state) => (state.recordingState === 'idle' ? state.notice : null));
  if (notice !== 'nothingHeard') return null;
  return (
    <span className={styles.homeNotice} role="status" data-testid="home-notice">
      {t('home.nothingHeard')}
    </span>
  );
}
