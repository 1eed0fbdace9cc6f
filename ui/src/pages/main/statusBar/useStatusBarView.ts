import { getProviderMeta, useProviders } from '../../../stores/providers';
import { useSettings } from '../../../stores/settings';
import type { StatusBarView } from './statusBarView';

/**
 * The one place the status bar meets the window's state.
 *
 * Placeholder: this window has no app state yet, so the bar reads idle with
 * no error. When the app state arrives, take `recordingState`,
 * `recordingStartedAt` and `error` from it here; nothing else changes.
 */
export function useStatusBarView(): StatusBarView {
  const modeLabel = useModeLabel();
  return { recordingState: 'idle', startedAt: null, error: null, modeLabel };
}

function useModeLabel(): string {
  const mode = useSettings((settings) => settings.mode);
  const model = useSettings((settings) => settings.localWhisperModel);
  const activeId = useSettings((settings) => settings.activeProviderId);
  const active = useProviders((state) => state.providers.find((record) => record.id === activeId));
  if (mode === 'local') return `Local · ${model}`;
  const label = active?.label || (active && getProviderMeta(active.providerId)?.label);
  return label ? `Cloud · ${label}` : 'No provider';
}
