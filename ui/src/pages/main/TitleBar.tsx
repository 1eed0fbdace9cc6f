import type { MouseEvent, ReactElement } from 'react';
import { currentWindow } from '../../bridge';
import { CloseGlyph, MaximizeGlyph, MinimizeGlyph } from './titleBarGlyphs';

type WindowAction = 'minimize' | 'toggleMaximize' | 'close';

const BUTTONS: { action: WindowAction; label: string; testId: string; Glyph: () => ReactElement }[] = [
  { action: 'minimize', label: 'Minimize', testId: 'titlebar-minimize', Glyph: MinimizeGlyph },
  { action: 'toggleMaximize', label: 'Maximize', testId: 'titlebar-maximize', Glyph: MaximizeGlyph },
  { action: 'close', label: 'Close', testId: 'titlebar-close', Glyph: CloseGlyph },
];

function run(what: string, operation: Promise<void>) {
  operation.catch((failure) => console.warn(`${what} failed:`, failure));
}

/**
 * The main window has no system frame, so this bar is its frame: it moves the
 * window and carries the window buttons.
 */
export function TitleBar() {
  const onMouseDown = (event: MouseEvent<HTMLElement>) => {
    if (event.button !== 0) return;
    if ((event.target as Element).closest('button')) return;
    // Once a native drag starts the pointer belongs to the window manager and
    // no dblclick reaches the page, so a double click is read from the second
    // press itself.
    const win = currentWindow();
    if (event.detail === 2) run('toggle maximize', win.toggleMaximize());
    else run('window drag', win.startDragging());
  };

  return (
    <header className="bv-titlebar" data-testid="titlebar" onMouseDown={onMouseDown}>
      <div className="bv-titlebar-brand">Borvanta Voice</div>
      <div className="bv-titlebar-buttons">
        {BUTTONS.map(({ action, label, testId, Glyph }) => (
          <button
            key={action}
            type="button"
            className={`bv-titlebar-button${action === 'close' ? ' bv-titlebar-close' : ''}`}
            title={label}
            aria-label={label}
            data-testid={testId}
            onClick={() => run(label, currentWindow()[action]())}
          >
            <Glyph />
          </button>
        ))}
      </div>
    </header>
  );
}
