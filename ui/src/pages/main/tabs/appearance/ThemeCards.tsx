import { Check } from 'lucide-react';
import { RadioGroup } from 'radix-ui';
import { useTranslation } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { THEMES, findTheme, isLightTheme } from '../../../../themes/themes';
import { Panel } from '../../../../components';
import styles from './appearance.module.css';

/** The four themes as cards; a click switches both windows. */
export function ThemeCards() {
  const t = useTranslation();
  // A stored theme that no longer exists draws as the default one, so that card is the marked one.
  const current = findTheme(useSettings((settings) => settings.themeName)).id;
  return (
    <Panel title={t('appearance.colorTheme')}>
      <RadioGroup.Root
        className={styles.themeCards}
        value={current}
        onValueChange={(id) => settingsStore.getState().setThemeName(id)}
        aria-label={t('appearance.colorTheme')}
      >
        {THEMES.map((theme) => (
          <RadioGroup.Item key={theme.id} value={theme.id} className={styles.themeCard} data-testid={`theme-${theme.id}`}>
            <span className={styles.themeSwatch} style={{ background: theme.swatches[0] }} aria-hidden>
              <span className={styles.themeDot} style={{ background: theme.swatches[2] }} />
            </span>
            <span className={styles.themeText}>
              <span className={styles.themeName}>{theme.name}</span>
              <span className={styles.themeKind}>
                {t(isLightTheme(theme.id) ? 'appearance.theme.light' : 'appearance.theme.dark')}
              </span>
            </span>
            <RadioGroup.Indicator className={styles.checkMark}>
              <Check size={10} strokeWidth={3} aria-hidden />
            </RadioGroup.Indicator>
          </RadioGroup.Item>
        ))}
      </RadioGroup.Root>
    </Panel>
  );
}
