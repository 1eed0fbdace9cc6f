import { useEffect, useState } from 'react';
import { getDesktopPaths, type DesktopPaths } from '../../../../bridge';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { swallowAndReport } from '../../../../report';
import { useSettings } from '../../../../stores/settings';
import { Panel } from '../panels';
import { hotkeyCommands, swayBindings } from './bindingLines';
import './desktopPaths.css';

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
    <pre className="bv-desktop-paths-lines" dir="ltr" data-testid={testId}>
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
        <p className="bv-panel-text">{t('hotkey.paths.bindSway')}</p>
        <Lines lines={swayBindings(combo, paths.program)} testId="desktop-paths-sway" />
      </>
    );
  }
  if (paths.compositor === 'gnome') {
    return (
      <>
        <p className="bv-panel-text">{t('hotkey.paths.bindGnome')}</p>
        <Lines lines={[commands.toggle]} testId="desktop-paths-gnome" />
      </>
    );
  }
  return (
    <>
      <p className="bv-panel-text">{t('hotkey.paths.bindOther')}</p>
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
    <Panel title={t('hotkey.paths.title')} testId="desktop-paths-panel">
      <p className="bv-panel-text">{t('hotkey.paths.description')}</p>
      <ul className="bv-desktop-paths">
        <li data-path={paths.shortcut}>{t('hotkey.paths.shortcut', { path: t(SHORTCUT_NAMES[paths.shortcut]) })}</li>
        <li data-path={paths.paste}>{t('hotkey.paths.paste', { path: t(PASTE_NAMES[paths.paste]) })}</li>
        <li data-path={paths.clipboard}>
          {t('hotkey.paths.clipboard', { path: t(CLIPBOARD_NAMES[paths.clipboard]) })}
        </li>
      </ul>
      {paths.shortcut === 'kde-global-shortcuts' && <p className="bv-panel-text">{t('hotkey.paths.kdeShortcuts')}</p>}
      {paths.shortcut === 'command-line' && <BindingSteps paths={paths} combo={combo} />}
      {paths.paste === 'remote-desktop-portal' && paths.compositor === 'gnome' && (
        <p className="bv-panel-text" data-testid="desktop-paths-gnome-approval">
          {t('hotkey.paths.gnomeApproval')}
        </p>
      )}
      {paths.paste === 'clipboard-only' && <p className="bv-panel-text">{t('hotkey.paths.clipboardOnly')}</p>}
    </Panel>
  );
}
