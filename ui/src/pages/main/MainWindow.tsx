import { LocaleDirection } from '../../i18n';
import { useSettings } from '../../stores/settings';
import { SettingsPage } from './settings/SettingsPage';
import { WindowStatusBar } from './statusBar/WindowStatusBar';
import { TitleBar } from './TitleBar';

/** Title bar, the page, status bar: the whole window, top to bottom. */
export function MainWindow() {
  const showStatusBar = useSettings((settings) => settings.showStatusBar);
  return (
    <LocaleDirection>
      <div className="bv-main-window">
        <TitleBar />
        <SettingsPage />
        {showStatusBar && <WindowStatusBar />}
      </div>
    </LocaleDirection>
  );
}
