import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function SnippetsTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.snippets')}</TabTitle>;
}
