import { useTranslation } from '../../../i18n';
import { CapturePanel } from './hotkey/CapturePanel';
import { DesktopPathsPanel } from './hotkey/DesktopPathsPanel';
import { TestPanel } from './hotkey/TestPanel';
import { TabPage } from '../../../components';

export function HotkeyTab() {
  const t = useTranslation();
  return (
    <TabPage title={t('tab.hotkey')} testId="hotkey-tab">
      <CapturePanel />
      <TestPanel />
      <DesktopPathsPanel />
    </TabPage>
  );
}
