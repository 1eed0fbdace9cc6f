import { useTranslation } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { Panel } from '../controls/Panel';
import { SettingRow } from '../controls/SettingRow';
import { Toggle } from '../controls/Toggle';

const settings = () => settingsStore.getState();

/** How the program lives on the desktop: kept in the tray, started at login. */
export function DesktopBehavior() {
  const t = useTranslation();
  const keepInTray = useSettings((s) => s.keepRunningInTray);
  const startAtLogin = useSettings((s) => s.startAtLogin);
  return (
    <Panel title={t('desktop.panel')}>
      <SettingRow label={t('desktop.keepInTray')} description={t('desktop.keepInTray.desc')}>
        <Toggle
          checked={keepInTray}
          onChange={settings().setKeepRunningInTray}
          label={t('desktop.keepInTray')}
          testId="keep-in-tray"
        />
      </SettingRow>
      <SettingRow label={t('desktop.startAtLogin')} description={t('desktop.startAtLogin.desc')}>
        <Toggle
          checked={startAtLogin}
          onChange={settings().setStartAtLogin}
          label={t('desktop.startAtLogin')}
          testId="start-at-login"
        />
      </SettingRow>
    </Panel>
  );
}
