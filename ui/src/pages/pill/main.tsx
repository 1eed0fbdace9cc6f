import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { currentWindowKind } from '../../stores/persist/windowKind';
import { startPageStores } from '../../stores/startPageStores';
import { appStore, startAppState } from '../../stores/app';
import { startHotkeyDictation } from '../../dictation/wiring';
import { setTrayState } from '../../bridge';
import { reportTrayState } from './reportTrayState';
import '../../themes/index.css';
import './pillWindow.css';
import './pill.css';
import { PillWindow } from './PillWindow';
import { startPillPlacement } from './startPillPlacement';
import { startPillWindowSettings } from './startPillWindowSettings';
import { suppressContextMenu } from './suppressContextMenu';
import { reportRendered } from '../reportRendered';

suppressContextMenu(document);

// Before the first render, so the first paint already has the stored settings.
startPageStores(currentWindowKind());

startAppState();
// The pill page hosts the hotkey's dictation: it records, transcribes and
// pastes whatever window the pill is drawn in.
startHotkeyDictation();
reportTrayState(appStore, setTrayState);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <PillWindow appState={appStore} />
  </StrictMode>,
);
// Before the window settings, which may hide the pill: the core shows the
// window on this report.
reportRendered();

startPillWindowSettings();
startPillPlacement();
