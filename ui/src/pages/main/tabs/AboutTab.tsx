import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function AboutTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.about')}</TabTitle>;
}
