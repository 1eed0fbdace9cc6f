import { RadioGroup } from 'radix-ui';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { pillStyleOf, settingsStore, useSettings, type PillStyle } from '../../../../stores/settings';
import { Panel } from '../../../../components';
import { PillPreview } from './PillPreview';
import styles from './appearance.module.css';

const STYLES: readonly { style: PillStyle; title: MessageKey; description: MessageKey }[] = [
  { style: 'expanded', title: 'pill.style.expandedTitle', description: 'pill.style.expandedDesc' },
  { style: 'compact', title: 'pill.style.compactTitle', description: 'pill.style.compactDesc' },
  { style: 'micro', title: 'pill.style.microTitle', description: 'pill.style.microDesc' },
];

/** The three looks of the pill, each with a picture of it at rest. */
export function PillStyleCards() {
  const t = useTranslation();
  const current = useSettings(pillStyleOf);
  return (
    <Panel title={t('pill.view')}>
      <RadioGroup.Root
        className={styles.pillStyles}
        value={current}
        onValueChange={(style) => settingsStore.getState().setPillStyle(style as PillStyle)}
        aria-label={t('pill.view')}
      >
        {STYLES.map(({ style, title, description }) => (
          <RadioGroup.Item key={style} value={style} className={styles.pillStyleCard} data-testid={`pill-style-${style}`}>
            <span className={styles.pillPreviewStage}>
              <PillPreview pillStyle={style} />
            </span>
            <span className={styles.pillStyleTitle}>{t(title)}</span>
            <span className={styles.pillStyleDescription}>{t(description)}</span>
          </RadioGroup.Item>
        ))}
      </RadioGroup.Root>
    </Panel>
  );
}
