import { lazy, Suspense } from 'react';
import { LocaleDirection } from '../../i18n';
import { ErrorBoundary } from '../../report';
import { useAppState, type MainView } from '../../stores/app';
import { useSettings } from '../../stores/settings';
import { ScreenBoundary } from './screenError/ScreenBoundary';
import { WindowStatusBar } from './statusBar/WindowStatusBar';
import { TitleBar } from './TitleBar';

// Both screens are fetched on first use, so a first start does not load the
// settings page behind the welcome screen and a later start never loads the
// welcome screen. Nothing shows in their place while one loads.
const loadSettingsPage = () => import('./settings/SettingsPage');
const loadWelcomeScreen = () => import('./welcome/WelcomeScreen');
const SettingsPage = lazy(() => loadSettingsPage().then((m) => ({ default: m.SettingsPage })));
const WelcomeScreen = lazy(() => loadWelcomeScreen().then((m) => ({ default: m.WelcomeScreen })));

/**
 * Starts fetching the screen the window opens on, while the page's own
 * script is still setting up, rather than once the window first renders.
 */
export function startLoadingScreen(view: MainView): Promise<unknown> {
  return view === 'welcome' ? loadWelcomeScreen() : loadSettingsPage();
}

/** Title bar, the page, status bar: the whole window, top to bottom. */
export function MainWindow() {
  const showStatusBar = useSettings((settings) => settings.showStatusBar);
  const view = useAppState((app) => app.view);
  return (
    <LocaleDirection>
      <div className="bv-main-window">
        <TitleBar />
        <ScreenBoundary screen={view === 'welcome' ? 'welcome' : 'settings'} key={view}>
          <Suspense fallback={<div className="bv-main-loading" />}>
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
