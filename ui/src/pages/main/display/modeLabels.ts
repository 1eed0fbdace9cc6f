import type { DictationSettings, ProviderChoice } from '../../../dictation/deps';

// Which engine dictation will use, as the status bar and the Home screen's
// mode card name it. Labels come from the user's records and are shown as
// text, never as markup.

type ModeSettings = Pick<DictationSettings, 'mode' | 'localWhisperModel' | 'activeProviderId'>;
type CatalogueLabel = (catalogueId: string) => string | undefined;

export type StatusModeLabel =
  | { kind: 'local'; model: string }
  /** `label` is null when there is no provider to name. */
  | { kind: 'cloud'; label: string | null };

/** The status bar: the active record's own label, else its service's, else none. */
export function statusModeLabel(
  settings: ModeSettings,
  providers: readonly ProviderChoice[],
  catalogueLabel: CatalogueLabel,
): StatusModeLabel {
  if (settings.mode === 'local') return { kind: 'local', model: settings.localWhisperModel };
  const record = providers.find((p) => p.id === settings.activeProviderId);
  const label = record ? record.label || catalogueLabel(record.providerId) || null : null;
  return { kind: 'cloud', label };
}

export type HomeModeCaption =
  | { kind: 'local'; model: string }
  | { kind: 'cloud'; label: string }
  | { kind: 'cloudNone' };

/** The Home mode card: the active record's service, by its catalogue label. */
export function homeModeCaption(
  settings: ModeSettings,
  providers: readonly ProviderChoice[],
  catalogueLabel: CatalogueLabel,
): HomeModeCaption {
  if (settings.mode === 'local') return { kind: 'local', model: settings.localWhisperModel };
  const record = providers.find((p) => p.id === settings.activeProviderId);
  const label = record ? catalogueLabel(record.providerId) : undefined;
  return label === undefined ? { kind: 'cloudNone' } : { kind: 'cloud', label };
}
