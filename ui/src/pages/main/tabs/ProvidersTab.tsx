import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function ProvidersTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.providers')}</TabTitle>;
}
