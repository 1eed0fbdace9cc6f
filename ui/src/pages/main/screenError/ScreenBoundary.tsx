import { RotateCw, TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import { useTranslation } from '../../../i18n';
import { ErrorBoundary } from '../../../report';
import './screenError.css';

/**
 * One screen of the main window (a settings tab, the welcome screen, the
 * page around them): when it throws while drawing, a small panel with a
 * reload button takes its place and the rest of the window stays usable.
 */
export function ScreenBoundary({ screen, children }: { screen: string; children: ReactNode }) {
  return (
    <ErrorBoundary what={`the ${screen} screen`} fallback={(retry) => <ScreenErrorPanel onReload={retry} />}>
      {children}
    </ErrorBoundary>
  );
}

function ScreenErrorPanel({ onReload }: { onReload: () => void }) {
  const t = useTranslation();
  return (
    <div className="bv-screen-error-wrap">
      <section className="bv-screen-error" role="alert" data-testid="screen-error">
        <TriangleAlert className="bv-screen-error-icon" size={20} aria-hidden />
        <div className="bv-screen-error-text">
          <h2 className="bv-screen-error-title">{t('screenError.title')}</h2>
          <p className="bv-screen-error-desc">{t('screenError.desc')}</p>
        </div>
        <button type="button" className="bv-screen-error-reload" onClick={onReload} data-testid="screen-error-reload">
          <RotateCw size={14} aria-hidden />
          {t('screenError.reload')}
        </button>
      </section>
    </div>
  );
}
