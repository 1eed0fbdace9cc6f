import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function AppearanceTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.appearance')}</TabTitle>;
}
