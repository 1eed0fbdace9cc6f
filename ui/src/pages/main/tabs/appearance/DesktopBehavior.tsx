import { useTranslation } from '../../../../i18n';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { Panel, SwitchRow } from '../../../../components';

const settings = () => settingsStore.getState();

/** How the program lives on the desktop: kept in the tray, started at login. */
export function DesktopBehavior() {
  const t = useTranslation();
  const keepInTray = useSettings((s) => s.keepRunningInTray);
  const startAtLogin = useSettings((s) => s.startAtLogin);
  return (
    <Panel title={t('desktop.panel')}>
      <SwitchRow
        label={t('desktop.keepInTray')}
        description={t('desktop.keepInTray.desc')}
        checked={keepInTray}
        onChange={settings().setKeepRunningInTray}
        testId="keep-in-tray"
      />
      <SwitchRow
        label={t('desktop.startAtLogin')}
        description={t('desktop.startAtLogin.desc')}
        checked={startAtLogin}
        onChange={settings().setStartAtLogin}
        testId="start-at-login"
      />
    </Panel>
  );
}
