import { useCallback, useSyncExternalStore } from 'react';
import { pillStyleOf, useSettings } from '../../stores/settings';
import type { PillStateSource } from './pillAppState';
import { Pill } from './Pill';
import { usePillOpacity } from './usePillOpacity';
import { useWindowOpacity } from './useWindowOpacity';

/**
 * The pill page's view: the pill, drawn from this window's app state and the
 * settings, in a window drawn at the pill's opacity.
 */
export function PillWindow({ appState }: { appState: PillStateSource }) {
  const recordingState = useSyncExternalStore(appState.subscribe, () => appState.getState().recordingState);
  const error = useSyncExternalStore(appState.subscribe, () => appState.getState().error);
  const getLevels = useCallback(() => appState.getState().recordingLevels, [appState]);

  const pillStyle = useSettings(pillStyleOf);
  const themeName = useSettings((s) => s.themeName);
  const pillOpacity = useSettings((s) => s.pillOpacity);
  const pillAutoHide = useSettings((s) => s.pillAutoHide);
  useWindowOpacity(usePillOpacity(recordingState === 'idle', { pillOpacity, pillAutoHide }));

  return (
    <Pill
      recordingState={recordingState}
      error={error}
      getLevels={getLevels}
      pillStyle={pillStyle}
      themeName={String(themeName)}
    />
  );
}
