import { Slider } from 'radix-ui';
import type { CSSProperties } from 'react';
import { useTranslation } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { sliderFill } from '../../../../themes/themes';
import { Panel } from '../controls/Panel';
import { SettingRow } from '../controls/SettingRow';
import { Toggle } from '../controls/Toggle';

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
      <SettingRow label={t('pill.alwaysOnTop')} description={t('pill.alwaysOnTop.desc')}>
        <Toggle
          checked={alwaysOnTop}
          onChange={settings().setPillAlwaysOnTop}
          label={t('pill.alwaysOnTop')}
          testId="pill-always-on-top"
        />
      </SettingRow>
      <SettingRow label={t('pill.autoHide')} description={t('pill.autoHide.desc')}>
        <Toggle checked={autoHide} onChange={settings().setPillAutoHide} label={t('pill.autoHide')} testId="pill-auto-hide" />
      </SettingRow>
      <SettingRow label={t('pill.showOnLaunch')} description={t('pill.showOnLaunch.desc')}>
        <Toggle
          checked={showOnLaunch}
          onChange={settings().setShowPillOnLaunch}
          label={t('pill.showOnLaunch')}
          testId="pill-show-on-launch"
        />
      </SettingRow>
      <SettingRow label={t('pill.opacity')} description={t('pill.opacity.desc')}>
        <Slider.Root
          className="bv-slider bv-slider-root"
          min={OPACITY_MIN}
          max={OPACITY_MAX}
          step={5}
          value={[percent]}
          onValueChange={([value]) => settings().setPillOpacity(value / 100)}
          style={{ '--bv-slider-pct': sliderFill(percent, OPACITY_MIN, OPACITY_MAX) } as CSSProperties}
          data-testid="pill-opacity"
        >
          <Slider.Track className="bv-slider-track" />
          <Slider.Thumb className="bv-slider-thumb" aria-label={t('pill.opacity')} />
        </Slider.Root>
        <span className="bv-slider-value" data-testid="pill-opacity-value">
          {percent}%
        </span>
      </SettingRow>
    </Panel>
  );
}
