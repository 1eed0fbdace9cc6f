import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import {
  checkForUpdate,
  onTrayMode,
  registerGlobalHotkey,
  setPasteKeyRules,
  setKeepInTray,
  setStartAtLogin,
  setTrayMenu,
} from '../../bridge';
import { loadMessages } from '../../i18n';
import { appStore, startAppState } from '../../stores/app';
import { mainStorageNotices } from '../../stores/notices';
import { currentWindowKind } from '../../stores/persist/windowKind';
import { settingsStore } from '../../stores/settings';
import { startPageStores } from '../../stores/startPageStores';
import '../../themes/index.css';
import { checkUpdateAtStart } from './checkUpdateAtStart';
import { followDesktopSettings } from './followDesktopSettings';
import { followGlobalHotkey } from './followGlobalHotkey';
import { followPasteKeyRules } from './followPasteKeyRules';
import { followTrayMenu } from './followTrayMenu';
import { MainWindow, startLoadingScreen } from './MainWindow';
import { startView } from './welcome/onboarding';
import { reportRendered } from '../reportRendered';

// Before the first render, so the first paint already has the stored settings.
startPageStores(currentWindowKind());
// This window's dictation state, with the other window's transcripts and the core's levels.
startAppState();
// Damage the stores met while loading is told from the first paint on.
mainStorageNotices();
appStore.getState().setView(startView(() => window.localStorage));
const screenLoaded = startLoadingScreen(appStore.getState().view);
screenLoaded.catch(() => {
  // The screen's own loader tries again and shows the failure.
});
followGlobalHotkey(settingsStore, registerGlobalHotkey);
followPasteKeyRules(settingsStore, setPasteKeyRules);
followDesktopSettings(settingsStore, { setKeepInTray, setStartAtLogin });
followTrayMenu(settingsStore, { setTrayMenu, onTrayMode });
void checkUpdateAtStart(settingsStore.getState().autoUpdate, checkForUpdate, (update) =>
  appStore.getState().setPendingUpdate(update),
);

function render() {
  createRoot(document.getElementById('root')!).render(
    <StrictMode>
      <MainWindow />
    </StrictMode>,
  );
  reportRendered(screenLoaded);
}

// A language other than English is fetched before the first render, so the
// window never shows English first; English is there already.
loadMessages(settingsStore.getState().appLanguage).then(render, render);
