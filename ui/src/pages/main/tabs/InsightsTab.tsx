import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function InsightsTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.insights')}</TabTitle>;
}
