import { anchorPill, currentWindow, isInsideDesktopShell, movePill, setPillSize, type Unsubscribe } from '../../bridge';
import { pillStyleOf, settingsStore, type Settings } from '../../stores/settings';
import type { StoreApi } from 'zustand/vanilla';
import { createPillPlacement } from './pillPlacement';
import { reportSwallowed as reportFailure } from '../../report';

/**
 * Places the pill window now and keeps it where the settings say: follows
 * anchor changes from either window and turns the user's drags into a free
 * position. Does nothing outside the desktop shell.
 */
export function startPillPlacement(store: StoreApi<Settings> = settingsStore): Unsubscribe {
  if (!isInsideDesktopShell()) return () => {};
  const win = currentWindow();
  const placement = createPillPlacement({
    now: () => Date.now(),
    setPillSize,
    movePill,
    anchorPill,
    scaleFactor: () => win.scaleFactor(),
    anchor: () => store.getState().pillAnchor,
    position: () => store.getState().pillPosition,
    setAnchor: (anchor) => store.getState().setPillAnchor(anchor),
    setPosition: (position) => store.getState().setPillPosition(position),
    report: reportFailure,
  });

  const stops = [
    win.onMoved((position) => placement.onMoved(position)),
    store.subscribe((now, before) => {
      if (now.pillAnchor !== before.pillAnchor) placement.onAnchorChanged(now.pillAnchor);
      const style = pillStyleOf(now);
      if (style !== pillStyleOf(before)) placement.onStyleChanged(style);
    }),
  ];
  void placement.load();
  return () => {
    stops.forEach((stop) => stop());
    placement.dispose();
  };
}
