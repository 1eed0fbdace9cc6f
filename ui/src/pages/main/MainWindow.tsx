import { lazy, Suspense } from 'react';
import { LocaleDirection } from '../../i18n';
import { ErrorBoundary } from '../../report';
import { useAppState, type MainView } from '../../stores/app';
import { mainStorageNotices } from '../../stores/notices';
import { useSettings } from '../../stores/settings';
import { ScreenBoundary } from './screenError/ScreenBoundary';
import { StorageNotice } from './storageNotice/StorageNotice';
import { WindowStatusBar } from './statusBar/WindowStatusBar';
import { TitleBar } from './TitleBar';
import { WelcomeScreen } from './welcome/WelcomeScreen';
import styles from './mainWindow.module.css';

// The welcome screen is small and comes with the page, so a first start
// paints it in the window's first render instead of waiting for a fetch
// that the page's start-up work holds back. The settings page is fetched on
// first use, so a first start does not load it behind the welcome screen;
// nothing shows in its place while it loads.
const loadSettingsPage = () => import('./settings/SettingsPage');
const SettingsPage = lazy(() => loadSettingsPage().then((m) => ({ default: m.SettingsPage })));

/**
 * Starts fetching the screen the window opens on (the settings page; the
 * welcome screen is here already), while the page's own script is still
 * setting up, rather than once the window first renders.
 */
export function startLoadingScreen(view: MainView): Promise<unknown> {
  return view === 'welcome' ? Promise.resolve() : loadSettingsPage();
}

/** Title bar, the page, status bar: the whole window, top to bottom. */
export function MainWindow() {
  const showStatusBar = useSettings((settings) => settings.showStatusBar);
  const view = useAppState((app) => app.view);
  return (
    <LocaleDirection>
      <div className={styles.mainWindow}>
        <TitleBar />
        <ErrorBoundary what="the storage notice" fallback={() => null}>
          <StorageNotice notices={mainStorageNotices()} />
        </ErrorBoundary>
        <ScreenBoundary screen={view === 'welcome' ? 'welcome' : 'settings'} key={view}>
          <Suspense fallback={<div className={styles.mainLoading} />}>
            {view === 'welcome' ? <WelcomeScreen /> : <SettingsPage />}
          </Suspense>
        </ScreenBoundary>
        {showStatusBar && (
          // A status bar that cannot draw is left out; the page above it stays.
          <ErrorBoundary what="the status bar" fallback={() => null}>
            <WindowStatusBar />
          </ErrorBoundary>
        )}
      </div>
    </LocaleDirection>
  );
}
