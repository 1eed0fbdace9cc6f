import { ELAPSED_REFRESH_MS, formatElapsed, stateWordKey, statusBarError, useNow } from '../../../dictation/display';
import { useTranslation } from '../../../i18n';
import type { StatusBarView } from './statusBarView';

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
    <footer className="bv-statusbar" data-testid="statusbar">
      <span className="bv-statusbar-brand">{t('common.brand')}</span>
      <bdi className="bv-statusbar-mode" data-testid="statusbar-mode">
        {modeLabel}
      </bdi>
      {recording && (
        <span className="bv-statusbar-elapsed" data-testid="statusbar-elapsed">
          <span className="bv-statusbar-dot" aria-hidden />
          <bdi>{formatElapsed(now - startedAt)}</bdi>
        </span>
      )}
      <span className="bv-statusbar-gap" />
      {error !== null && error !== '' && (
        <bdi className="bv-statusbar-error" data-testid="statusbar-error" title={error}>
          {statusBarError(error)}
        </bdi>
      )}
      <span className="bv-statusbar-state" data-testid="statusbar-state" role="status">
        {t(stateWordKey(recordingState))}
      </span>
    </footer>
  );
}
