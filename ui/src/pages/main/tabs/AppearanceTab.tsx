import { useTranslation } from '../../../i18n';
import { AnchorPad } from './appearance/AnchorPad';
import { DesktopBehavior } from './appearance/DesktopBehavior';
import { InterfacePanel } from './appearance/InterfacePanel';
import { PillBehavior } from './appearance/PillBehavior';
import { PillStyleCards } from './appearance/PillStyleCards';
import { ThemeCards } from './appearance/ThemeCards';
import { TabPage } from '../../../components';

/** Theme, language and text size of both windows, the pill's look and place, and life on the desktop. */
export function AppearanceTab() {
  const t = useTranslation();
  return (
    <TabPage title={t('tab.appearance')} testId="appearance-tab">
        <ThemeCards />
        <InterfacePanel />
        <PillStyleCards />
        <AnchorPad />
        <PillBehavior />
        <DesktopBehavior />
      </TabPage>
  );
}
