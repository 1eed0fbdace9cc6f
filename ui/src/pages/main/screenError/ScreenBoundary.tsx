import { RotateCw, TriangleAlert } from 'lucide-react';
import type { ReactNode } from 'react';
import { useTranslation } from '../../../i18n';
import { ErrorBoundary } from '../../../report';
import styles from './screenError.module.css';
import { Button } from '../../../components';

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
    <div className={styles.screenErrorWrap}>
      <section className={styles.screenError} role="alert" data-testid="screen-error">
        <TriangleAlert className={styles.screenErrorIcon} size={20} aria-hidden />
        <div className={styles.screenErrorText}>
          <h2 className={styles.screenErrorTitle}>{t('screenError.title')}</h2>
          <p className={styles.screenErrorDesc}>{t('screenError.desc')}</p>
        </div>
        <Button variant="primary" onClick={onReload} data-testid="screen-error-reload">
          <RotateCw size={14} aria-hidden />
          {t('screenError.reload')}
        </Button>
      </section>
    </div>
  );
}
