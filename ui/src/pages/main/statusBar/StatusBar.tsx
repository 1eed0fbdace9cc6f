import { ELAPSED_REFRESH_MS, formatElapsed, stateWordKey, statusBarError, useNow } from '../display';
import { useTranslation } from '../../../i18n';
import type { StatusBarView } from './statusBarView';
import styles from './statusBar.module.css';

/**
 * The strip along the bottom of the main window: product, engine, this
 * window's recording time, the last error and what the dictation is doing.
 */
export function StatusBar({ view }: { view: StatusBarView }) {
  const t = useTranslation();
  const { recordingState, startedAt, error, modeLabel } = view;
  const recording = recordingState === 'recording' && startedAt !== null;
  const now = useNow(ELAPSED_REFRESH_MS, recording);

  return (
    <footer className={styles.statusbar} data-testid="statusbar">
      <span className={styles.statusbarBrand} data-testid="statusbar-brand">{t('common.brand')}</span>
      <bdi className={styles.statusbarMode} data-testid="statusbar-mode">
        {modeLabel}
      </bdi>
      {recording && (
        <span className={styles.statusbarElapsed} data-testid="statusbar-elapsed">
          <span className={styles.statusbarDot} aria-hidden />
          <bdi>{formatElapsed(now - startedAt)}</bdi>
        </span>
      )}
      <span className={styles.statusbarGap} />
      {error !== null && error !== '' && (
        <bdi className={styles.statusbarError} data-testid="statusbar-error" title={error}>
          {statusBarError(error)}
        </bdi>
      )}
      <span className={styles.statusbarState} data-testid="statusbar-state" role="status">
        {t(stateWordKey(recordingState))}
      </span>
    </footer>
  );
}
