import { useTranslation } from '../../../i18n';
import { cutError, elapsedClock, stateWordKey } from './statusBarText';
import type { StatusBarView } from './statusBarView';
import { useTicker } from './useTicker';

const ELAPSED_REFRESH_MS = 250;

/**
 * The strip along the bottom of the main window: product, engine, this
 * window's recording time, the last error and what the dictation is doing.
 */
export function StatusBar({ view }: { view: StatusBarView }) {
  const t = useTranslation();
  const { recordingState, startedAt, error, modeLabel } = view;
  const recording = recordingState === 'recording' && startedAt !== null;
  useTicker(recording, ELAPSED_REFRESH_MS);

  return (
    <footer className="bv-statusbar" data-testid="statusbar">
      <span className="bv-statusbar-brand">{t('common.brand')}</span>
      <bdi className="bv-statusbar-mode" data-testid="statusbar-mode">
        {modeLabel}
      </bdi>
      {recording && (
        <span className="bv-statusbar-elapsed" data-testid="statusbar-elapsed">
          <span className="bv-statusbar-dot" aria-hidden />
          <bdi>{elapsedClock(Date.now() - startedAt)}</bdi>
        </span>
      )}
      <span className="bv-statusbar-gap" />
      {error !== null && error !== '' && (
        <bdi className="bv-statusbar-error" data-testid="statusbar-error" title={error}>
          {cutError(error)}
        </bdi>
      )}
      <span className="bv-statusbar-state" data-testid="statusbar-state" role="status">
        {t(stateWordKey(recordingState))}
      </span>
    </footer>
  );
}
