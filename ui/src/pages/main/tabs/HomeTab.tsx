import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function HomeTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.home')}</TabTitle>;
}
