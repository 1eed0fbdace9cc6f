import { Check } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { useTranslation } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { THEMES, findTheme, isLightTheme } from '../../../../themes/themes';
import { Panel } from '../../../../components';

/** The four themes as cards; a click switches both windows. */
export function ThemeCards() {
  const t = useTranslation();
  // A stored theme that no longer exists draws as the default one, so that card is the marked one.
  const current = findTheme(useSettings((settings) => settings.themeName)).id;
  return (
    <Panel title={t('appearance.colorTheme')}>
      <RadioGroup.Root
        className="bv-theme-cards"
        value={current}
        onValueChange={(id) => settingsStore.getState().setThemeName(id)}
        aria-label={t('appearance.colorTheme')}
      >
        {THEMES.map((theme) => (
          <RadioGroup.Item key={theme.id} value={theme.id} className="bv-theme-card" data-testid={`theme-${theme.id}`}>
            <span className="bv-theme-swatch" style={{ background: theme.swatches[0] }} aria-hidden>
              <span className="bv-theme-dot" style={{ background: theme.swatches[2] }} />
            </span>
            <span className="bv-theme-text">
              <span className="bv-theme-name">{theme.name}</span>
              <span className="bv-theme-kind">
                {t(isLightTheme(theme.id) ? 'appearance.theme.light' : 'appearance.theme.dark')}
              </span>
            </span>
            <RadioGroup.Indicator className="bv-check-mark">
              <Check size={10} strokeWidth={3} aria-hidden />
            </RadioGroup.Indicator>
          </RadioGroup.Item>
        ))}
      </RadioGroup.Root>
    </Panel>
  );
}
