import { useEffect, useState } from 'react';
import { getDesktopPaths, type DesktopPaths } from '../../../../bridge';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { swallowAndReport } from '../../../../report';
import { useSettings } from '../../../../stores/settings';
import { Panel, PanelText } from '../../../../components';
import { hotkeyCommands, swayBindings } from './bindingLines';
import styles from './desktopPaths.module.css';

const SHORTCUT_NAMES: Record<DesktopPaths['shortcut'], MessageKey> = {
  'system-hotkeys': 'paths.shortcut.system-hotkeys',
  'kde-global-shortcuts': 'paths.shortcut.kde-global-shortcuts',
  'shortcuts-portal': 'paths.shortcut.shortcuts-portal',
  'command-line': 'paths.shortcut.command-line',
};
const PASTE_NAMES: Record<DesktopPaths['paste'], MessageKey> = {
  'system-keys': 'paths.paste.system-keys',
  'virtual-keyboard': 'paths.paste.virtual-keyboard',
  'remote-desktop-portal': 'paths.paste.remote-desktop-portal',
  'clipboard-only': 'paths.paste.clipboard-only',
};
const CLIPBOARD_NAMES: Record<DesktopPaths['clipboard'], MessageKey> = {
  toolkit: 'paths.clipboard.toolkit',
  'data-control': 'paths.clipboard.data-control',
};

/** Lines to type into a configuration, as they are: never translated, always left to right. */
function Lines({ lines, testId }: { lines: string[]; testId: string }) {
  return (
    <pre className={styles.lines} dir="ltr" data-testid={testId}>
      {lines.join('\n')}
    </pre>
  );
}

/** Where the desktop has no shortcut service for programs: what the user binds, and how. */
function BindingSteps({ paths, combo }: { paths: DesktopPaths; combo: string }) {
  const t = useTranslation();
  const commands = hotkeyCommands(paths.program);
  if (paths.compositor === 'wlroots') {
    return (
      <>
        <PanelText>{t('hotkey.paths.bindSway')}</PanelText>
        <Lines lines={swayBindings(combo, paths.program)} testId="desktop-paths-sway" />
      </>
    );
  }
  if (paths.compositor === 'gnome') {
    return (
      <>
        <PanelText>{t('hotkey.paths.bindGnome')}</PanelText>
        <Lines lines={[commands.toggle]} testId="desktop-paths-gnome" />
      </>
    );
  }
  return (
    <>
      <PanelText>{t('hotkey.paths.bindOther')}</PanelText>
      <Lines lines={[commands.press, commands.release, commands.toggle]} testId="desktop-paths-other" />
    </>
  );
}

/** Which ways this session gives the program to other programs, and what the user must do for them. */
export function DesktopPathsPanel() {
  const t = useTranslation();
  const combo = useSettings((s) => s.globalHotkey);
  const [paths, setPaths] = useState<DesktopPaths | null>(null);
  useEffect(() => {
    let shown = true;
    getDesktopPaths()
      .then((found) => shown && setPaths(found))
      .catch(swallowAndReport('reading the desktop paths'));
    return () => {
      shown = false;
    };
  }, []);
  if (!paths) return null;

  return (
    <Panel title={t('hotkey.paths.title')} description={t('hotkey.paths.description')} testId="desktop-paths-panel">
      <ul className={styles.list} data-testid="desktop-paths-list">
        <li data-path={paths.shortcut}>{t('hotkey.paths.shortcut', { path: t(SHORTCUT_NAMES[paths.shortcut]) })}</li>
        <li data-path={paths.paste}>{t('hotkey.paths.paste', { path: t(PASTE_NAMES[paths.paste]) })}</li>
        <li data-path={paths.clipboard}>
          {t('hotkey.paths.clipboard', { path: t(CLIPBOARD_NAMES[paths.clipboard]) })}
        </li>
      </ul>
      {paths.shortcut === 'kde-global-shortcuts' && <PanelText>{t('hotkey.paths.kdeShortcuts')}</PanelText>}
      {paths.shortcut === 'command-line' && <BindingSteps paths={paths} combo={combo} />}
      {paths.paste === 'remote-desktop-portal' && paths.compositor === 'gnome' && (
        <PanelText testId="desktop-paths-gnome-approval">{t('hotkey.paths.gnomeApproval')}</PanelText>
      )}
      {paths.paste === 'clipboard-only' && <PanelText>{t('hotkey.paths.clipboardOnly')}</PanelText>}
    </Panel>
  );
}
