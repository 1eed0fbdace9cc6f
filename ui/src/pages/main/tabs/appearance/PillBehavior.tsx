import { Slider } from 'radix-ui';
import type { CSSProperties } from 'react';
import { useTranslation } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { sliderFill } from '../../../../themes/themes';
import { Panel, SettingRow, SwitchRow } from '../../../../components';
import styles from './appearance.module.css';

const settings = () => settingsStore.getState();

/** The opacity slider works in whole per cent; the setting is a fraction. */
const OPACITY_MIN = 50;
const OPACITY_MAX = 100;

/** How the pill window behaves; the pill page acts on each of these. */
export function PillBehavior() {
  const t = useTranslation();
  const alwaysOnTop = useSettings((s) => s.pillAlwaysOnTop);
  const autoHide = useSettings((s) => s.pillAutoHide);
  const showOnLaunch = useSettings((s) => s.showPillOnLaunch);
  const percent = Math.round(useSettings((s) => s.pillOpacity) * 100);
  return (
    <Panel title={t('pill.behavior')}>
      <SwitchRow
        label={t('pill.alwaysOnTop')}
        description={t('pill.alwaysOnTop.desc')}
        checked={alwaysOnTop}
        onChange={settings().setPillAlwaysOnTop}
        testId="pill-always-on-top"
      />
      <SwitchRow
        label={t('pill.autoHide')}
        description={t('pill.autoHide.desc')}
        checked={autoHide}
        onChange={settings().setPillAutoHide}
        testId="pill-auto-hide"
      />
      <SwitchRow
        label={t('pill.showOnLaunch')}
        description={t('pill.showOnLaunch.desc')}
        checked={showOnLaunch}
        onChange={settings().setShowPillOnLaunch}
        testId="pill-show-on-launch"
      />
      <SettingRow label={t('pill.opacity')} description={t('pill.opacity.desc')}>
        <Slider.Root
          className={`bv-slider ${styles.sliderRoot}`}
          min={OPACITY_MIN}
          max={OPACITY_MAX}
          step={5}
          value={[percent]}
          onValueChange={([value]) => settings().setPillOpacity(value / 100)}
          style={{ '--bv-slider-pct': sliderFill(percent, OPACITY_MIN, OPACITY_MAX) } as CSSProperties}
          data-testid="pill-opacity"
        >
          <Slider.Track className={styles.sliderTrack} />
          <Slider.Thumb className={styles.sliderThumb} aria-label={t('pill.opacity')} />
        </Slider.Root>
        <span className={styles.sliderValue} data-testid="pill-opacity-value">
          {percent}%
        </span>
      </SettingRow>
    </Panel>
  );
}
