import { useCallback, useSyncExternalStore } from 'react';
import { pillStyleOf, useSettings } from '../../stores/settings';
import type { PillStateSource } from './pillAppState';
import { useTranslation } from '../../i18n';
import { ErrorBoundary } from '../../report';
import { Pill, PillFace } from './Pill';
import { pillDataStyle } from './pillLook';
import { usePillOpacity } from './usePillOpacity';
import { useWindowOpacity } from './useWindowOpacity';

/**
 * The pill page's view: the pill, drawn from this window's app state and the
 * settings, in a window drawn at the pill's opacity.
 */
export function PillWindow({ appState }: { appState: PillStateSource }) {
  const recordingState = useSyncExternalStore(appState.subscribe, () => appState.getState().recordingState);
  const error = useSyncExternalStore(appState.subscribe, () => appState.getState().error);
  const notice = useSyncExternalStore(appState.subscribe, () => appState.getState().notice ?? null);
  const getLevels = useCallback(() => appState.getState().recordingLevels, [appState]);

  const pillStyle = useSettings(pillStyleOf);
  const themeName = useSettings((s) => s.themeName);
  const pillOpacity = useSettings((s) => s.pillOpacity);
  const pillAutoHide = useSettings((s) => s.pillAutoHide);
  useWindowOpacity(usePillOpacity(recordingState === 'idle', { pillOpacity, pillAutoHide }));

  const t = useTranslation();

  // The pill never leaves an empty window: if it cannot draw, its plain face
  // stands in, in the error look, until the next change of state tries again.
  return (
    <ErrorBoundary
      what="the pill"
      retryOn={recordingState}
      fallback={() => (
        <PillFace
          dataState="error"
          dataStyle={pillDataStyle(pillStyle)}
          themeName={String(themeName)}
          tooltip={t('screenError.title')}
        />
      )}
    >
      <Pill
        recordingState={recordingState}
        error={error}
        getLevels={getLevels}
        pillStyle={pillStyle}
        themeName={String(themeName)}
        notice={notice ? t(notice === 'nothingHeard' ? 'pill.nothingHeard' : 'pill.copiedOnly') : null}
      />
    </ErrorBoundary>
  );
}
