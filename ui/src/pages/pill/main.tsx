import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../themes/borvanta.css';
import '../../themes/base.css';
import './pillWindow.css';
import './pill.css';
import { PillWindow } from './PillWindow';
import { placePillWindow } from './placePillWindow';
import { suppressContextMenu } from './suppressContextMenu';

suppressContextMenu(document);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <PillWindow />
  </StrictMode>,
);

void placePillWindow();
