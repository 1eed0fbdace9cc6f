import type { MouseEvent, ReactElement } from 'react';
import { currentWindow } from '../../bridge';
import { useTranslation, type MessageKey } from '../../i18n';
import { swallowAndReport } from '../../report';
import { CloseGlyph, MaximizeGlyph, MinimizeGlyph } from './titleBarGlyphs';
import styles from './titleBar.module.css';

type WindowAction = 'minimize' | 'toggleMaximize' | 'close';

const BUTTONS: { action: WindowAction; label: MessageKey; testId: string; Glyph: () => ReactElement }[] = [
  { action: 'minimize', label: 'titlebar.minimize', testId: 'titlebar-minimize', Glyph: MinimizeGlyph },
  { action: 'toggleMaximize', label: 'titlebar.maximize', testId: 'titlebar-maximize', Glyph: MaximizeGlyph },
  { action: 'close', label: 'titlebar.close', testId: 'titlebar-close', Glyph: CloseGlyph },
];

/**
 * The main window has no system frame, so this bar is its frame: it moves the
 * window and carries the window buttons.
 */
export function TitleBar() {
  const t = useTranslation();

  const onMouseDown = (event: MouseEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    if ((event.target as Element).closest('button')) return;
    // Once a native drag starts the pointer belongs to the window manager and
    // no dblclick reaches the page, so a double click is read from the second
    // press itself.
    const win = currentWindow();
    if (event.detail === 2) win.toggleMaximize().catch(swallowAndReport('toggle maximize'));
    else win.startDragging().catch(swallowAndReport('window drag'));
  };

  return (
    <header className={styles.titlebar} data-testid="titlebar" onMouseDown={onMouseDown}>
      <div className={styles.titlebarBrand} data-testid="titlebar-brand">{t('common.brand')}</div>
      <div className={styles.titlebarButtons}>
        {BUTTONS.map(({ action, label, testId, Glyph }) => (
          <button
            key={action}
            type="button"
            className={action === 'close' ? `${styles.titlebarButton} ${styles.titlebarClose}` : styles.titlebarButton}
            title={t(label)}
            aria-label={t(label)}
            data-testid={testId}
            onClick={() => void currentWindow()[action]().catch(swallowAndReport(action))}
          >
            <Glyph />
          </button>
        ))}
      </div>
    </header>
  );
}
