import { lazy, Suspense } from 'react';
import { LocaleDirection } from '../../i18n';
import { useAppState } from '../../stores/app';
import { useSettings } from '../../stores/settings';
import { WindowStatusBar } from './statusBar/WindowStatusBar';
import { TitleBar } from './TitleBar';

// Both screens are fetched on first use, so a first start does not load the
// settings page behind the welcome screen and a later start never loads the
// welcome screen. Nothing shows in their place while one loads.
const SettingsPage = lazy(() => import('./settings/SettingsPage').then((m) => ({ default: m.SettingsPage })));
const WelcomeScreen = lazy(() => import('./welcome/WelcomeScreen').then((m) => ({ default: m.WelcomeScreen })));

/** Title bar, the page, status bar: the whole window, top to bottom. */
export function MainWindow() {
  const showStatusBar = useSettings((settings) => settings.showStatusBar);
  const view = useAppState((app) => app.view);
  return (
    <LocaleDirection>
      <div className="bv-main-window">
        <TitleBar />
        <Suspense fallback={<div className="bv-main-loading" />}>
          {view === 'welcome' ? <WelcomeScreen /> : <SettingsPage />}
        </Suspense>
        {showStatusBar && <WindowStatusBar />}
      </div>
    </LocaleDirection>
  );
}
