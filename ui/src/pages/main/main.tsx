import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import '../../themes/borvanta.css';
import '../../themes/base.css';
import './mainWindow.css';
import './titleBar.css';
import { MainWindow } from './MainWindow';

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <MainWindow />
  </StrictMode>,
);
