import { useTranslation } from '../../../i18n';
import { CapturePanel } from './hotkey/CapturePanel';
import { DesktopPathsPanel } from './hotkey/DesktopPathsPanel';
import './hotkey/hotkey.css';
import { TestPanel } from './hotkey/TestPanel';
import { TabTitle } from './TabTitle';

export function HotkeyTab() {
  const t = useTranslation();
  return (
    <div className="bv-settings-tab" data-testid="hotkey-tab">
      <TabTitle>{t('tab.hotkey')}</TabTitle>
      <CapturePanel />
      <TestPanel />
      <DesktopPathsPanel />
    </div>
  );
}
