import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { currentWindowKind } from '../../stores/persist/windowKind';
import { startPageStores } from '../../stores/startPageStores';
import '../../themes/index.css';
import './pillWindow.css';
import './pill.css';
import { PillWindow } from './PillWindow';
import { placePillWindow } from './placePillWindow';
import { suppressContextMenu } from './suppressContextMenu';

suppressContextMenu(document);

// Before the first render, so the first paint already has the stored settings.
startPageStores(currentWindowKind());

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <PillWindow />
  </StrictMode>,
);

void placePillWindow();
