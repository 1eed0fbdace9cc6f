import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { currentWindowKind } from '../../stores/persist/windowKind';
import { startPageStores } from '../../stores/startPageStores';
import '../../themes/index.css';
import './mainWindow.css';
import './titleBar.css';
import './settings/settingsPage.css';
import './statusBar/statusBar.css';
import { MainWindow } from './MainWindow';

// Before the first render, so the first paint already has the stored settings.
startPageStores(currentWindowKind());

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <MainWindow />
  </StrictMode>,
);
