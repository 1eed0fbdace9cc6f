import { RadioGroup } from 'radix-ui';
import { LOCALES, useTranslation, type MessageKey } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { Panel } from '../controls/Panel';

/** The Appearance tab's text sizes, smallest first. */
export const TEXT_SIZES: readonly { label: string | MessageKey; px: number }[] = [
  { label: 'XS', px: 9 },
  { label: 'appearance.textSize.small', px: 10 },
  { label: 'appearance.textSize.medium', px: 11 },
  { label: 'appearance.textSize.large', px: 12 },
  { label: 'XL', px: 13 },
  { label: '2XL', px: 14 },
  { label: '3XL', px: 15 },
];

/** Display language and text size. */
export function InterfacePanel() {
  const t = useTranslation();
  const language = useSettings((settings) => settings.appLanguage);
  const fontSize = useSettings((settings) => settings.appFontSize);
  const sizeLabel = (label: string) => (label.includes('.') ? t(label as MessageKey) : label);
  return (
    <Panel title={t('appearance.interface')}>
      <div className="bv-choice-block">
        <div className="bv-setting-label">{t('appearance.language')}</div>
        <div className="bv-setting-description">{t('appearance.language.desc')}</div>
        <RadioGroup.Root
          className="bv-choice-list"
          value={language}
          onValueChange={(code) => settingsStore.getState().setAppLanguage(code)}
          aria-label={t('appearance.language')}
        >
          {LOCALES.map((locale) => (
            <RadioGroup.Item
              key={locale.code}
              value={locale.code}
              className="bv-choice"
              lang={locale.code}
              dir={locale.rtl ? 'rtl' : 'ltr'}
              data-testid={`language-${locale.code}`}
            >
              {locale.label}
            </RadioGroup.Item>
          ))}
        </RadioGroup.Root>
      </div>
      <div className="bv-choice-block">
        <div className="bv-setting-label">{t('appearance.textSize')}</div>
        <div className="bv-setting-description">{t('appearance.textSize.desc')}</div>
        <RadioGroup.Root
          className="bv-choice-list bv-text-sizes"
          value={String(fontSize)}
          onValueChange={(px) => settingsStore.getState().setAppFontSize(Number(px))}
          aria-label={t('appearance.textSize')}
        >
          {TEXT_SIZES.map(({ label, px }) => (
            <RadioGroup.Item key={px} value={String(px)} className="bv-choice bv-text-size" data-testid={`text-size-${px}`}>
              <span className="bv-text-size-label">{sizeLabel(label)}</span>
              <span className="bv-text-size-px">{px}px</span>
            </RadioGroup.Item>
          ))}
        </RadioGroup.Root>
      </div>
    </Panel>
  );
}
