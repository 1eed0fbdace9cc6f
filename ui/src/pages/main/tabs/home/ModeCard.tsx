import { Cloud, Cpu } from 'lucide-react';
import { ToggleGroup } from 'radix-ui';
import { homeModeCaption } from '../../display';
import { useTranslation, type Translate } from '../../../../i18n';
import { getProviderMeta, useProviders } from '../../../../stores/providers';
import { settingsStore, useSettings, type TranscriptionMode } from '../../../../stores/settings';
import styles from './home.module.css';

const MODES = [
  { mode: 'local', label: 'home.localButton', Icon: Cpu },
  { mode: 'cloud', label: 'home.cloudButton', Icon: Cloud },
] as const;

/** Local or cloud transcription, and what each would use right now. */
export function ModeCard() {
  const t = useTranslation();
  const mode = useSettings((settings) => settings.mode);
  return (
    <section className={`${styles.homeCard} bv-mode`} aria-label={t('mode.title')}>
      <ToggleGroup.Root
        type="single"
        className={styles.modeSwitch}
        value={mode}
        // Pressing the chosen side again would clear the choice; an engine is always chosen.
        onValueChange={(value) => value && settingsStore.getState().setMode(value as TranscriptionMode)}
      >
        {MODES.map(({ mode: value, label, Icon }) => (
          <ToggleGroup.Item key={value} value={value} className={styles.modeOption} data-testid={`mode-${value}`}>
            <Icon size={14} aria-hidden />
            <span>{t(label)}</span>
          </ToggleGroup.Item>
        ))}
      </ToggleGroup.Root>
      <p className={`${styles.homeCaption} ${styles.modeCaption}`} data-testid="mode-caption">
        <ModeCaption t={t} />
      </p>
    </section>
  );
}

function ModeCaption({ t }: { t: Translate }) {
  const mode = useSettings((settings) => settings.mode);
  const localWhisperModel = useSettings((settings) => settings.localWhisperModel);
  const activeProviderId = useSettings((settings) => settings.activeProviderId);
  const providers = useProviders((state) => state.providers);
  const caption = homeModeCaption({ mode, localWhisperModel, activeProviderId }, providers, catalogueLabel);
  if (caption.kind === 'local') return <>{t('home.modeCaption.local', { model: caption.model })}</>;
  if (caption.kind === 'cloud') return <bdi>{caption.label}</bdi>;
  return <>{t('home.modeCaption.cloudNone')}</>;
}

const catalogueLabel = (catalogueId: string) => getProviderMeta(catalogueId)?.label;
