import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function HotkeyTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.hotkey')}</TabTitle>;
}
