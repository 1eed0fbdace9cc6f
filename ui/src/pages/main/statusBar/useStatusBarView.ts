import { statusModeLabel } from '../display';
import { useTranslation, type Translate } from '../../../i18n';
import { useAppState } from '../../../stores/app';
import { getProviderMeta, useProviders } from '../../../stores/providers';
import { useSettings } from '../../../stores/settings';
import type { StatusBarView } from './statusBarView';

/** The one place the status bar meets the window's app state, settings and providers. */
export function useStatusBarView(): StatusBarView {
  const recordingState = useAppState((state) => state.recordingState);
  const startedAt = useAppState((state) => state.recordingStartedAt);
  const error = useAppState((state) => state.error);
  const modeLabel = useModeLabel(useTranslation());
  return { recordingState, startedAt, error, modeLabel };
}

function useModeLabel(t: Translate): string {
  const mode = useSettings((settings) => settings.mode);
  const localWhisperModel = useSettings((settings) => settings.localWhisperModel);
  const activeProviderId = useSettings((settings) => settings.activeProviderId);
  const providers = useProviders((state) => state.providers);
  const label = statusModeLabel({ mode, localWhisperModel, activeProviderId }, providers, catalogueLabel);
  if (label.kind === 'local') return t('status.modeLocal', { model: label.model });
  return label.label === null ? t('status.noProvider') : t('status.modeCloud', { label: label.label });
}

const catalogueLabel = (catalogueId: string) => getProviderMeta(catalogueId)?.label;
