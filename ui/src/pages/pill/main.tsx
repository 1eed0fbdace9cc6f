import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { currentWindowKind } from '../../stores/persist/windowKind';
import { startPageStores } from '../../stores/startPageStores';
import '../../themes/index.css';
import './pillWindow.css';
import './pill.css';
import { placeholderAppState } from './placeholderAppState';
import { PillWindow } from './PillWindow';
import { startPillPlacement } from './startPillPlacement';
import { startPillWindowSettings } from './startPillWindowSettings';
import { suppressContextMenu } from './suppressContextMenu';

suppressContextMenu(document);

// Before the first render, so the first paint already has the stored settings.
startPageStores(currentWindowKind());

// This window's app state: where the dictation controller's store connects.
const appState = placeholderAppState();

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <PillWindow appState={appState} />
  </StrictMode>,
);

startPillWindowSettings();
startPillPlacement();
