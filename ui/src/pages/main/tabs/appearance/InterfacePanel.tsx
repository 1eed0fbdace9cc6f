import { RadioGroup } from 'radix-ui';
import { LOCALES, useTranslation, type MessageKey } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { Panel, SettingRow } from '../../../../components';
import styles from './appearance.module.css';

/** A text size is named by a garment-size mark, or by a word in the display language. */
type TextSize = { px: number } & ({ mark: string } | { word: MessageKey });

/** The Appearance tab's text sizes, smallest first. */
export const TEXT_SIZES: readonly TextSize[] = [
  { px: 9, mark: 'XS' },
  { px: 10, word: 'appearance.textSize.small' },
  { px: 11, word: 'appearance.textSize.medium' },
  { px: 12, word: 'appearance.textSize.large' },
  { px: 13, mark: 'XL' },
  { px: 14, mark: '2XL' },
  { px: 15, mark: '3XL' },
];

/** Display language and text size. */
export function InterfacePanel() {
  const t = useTranslation();
  const language = useSettings((settings) => settings.appLanguage);
  const fontSize = useSettings((settings) => settings.appFontSize);
  const sizeName = (size: TextSize) => ('mark' in size ? size.mark : t(size.word));
  return (
    <Panel title={t('appearance.interface')}>
      <SettingRow layout="stacked" label={t('appearance.language')} description={t('appearance.language.desc')}>
        <RadioGroup.Root
          className={styles.choiceList}
          value={language}
          onValueChange={(code) => settingsStore.getState().setAppLanguage(code)}
          aria-label={t('appearance.language')}
        >
          {LOCALES.map((locale) => (
            <RadioGroup.Item
              key={locale.code}
              value={locale.code}
              className={styles.choice}
              lang={locale.code}
              dir={locale.rtl ? 'rtl' : 'ltr'}
              data-testid={`language-${locale.code}`}
            >
              {locale.label}
            </RadioGroup.Item>
          ))}
        </RadioGroup.Root>
      </SettingRow>
      <SettingRow layout="stacked" label={t('appearance.textSize')} description={t('appearance.textSize.desc')}>
        <RadioGroup.Root
          className={`${styles.choiceList} ${styles.textSizes}`}
          value={String(fontSize)}
          onValueChange={(px) => settingsStore.getState().setAppFontSize(Number(px))}
          aria-label={t('appearance.textSize')}
        >
          {TEXT_SIZES.map((size) => (
            <RadioGroup.Item
              key={size.px}
              value={String(size.px)}
              className={`${styles.choice} ${styles.textSize}`}
              data-testid={`text-size-${size.px}`}
            >
              <span className={styles.textSizeLabel}>{sizeName(size)}</span>
              <span className={styles.textSizePx}>{size.px}px</span>
            </RadioGroup.Item>
          ))}
        </RadioGroup.Root>
      </SettingRow>
    </Panel>
  );
}
