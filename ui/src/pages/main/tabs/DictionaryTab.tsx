import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function DictionaryTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.dictionary')}</TabTitle>;
}
