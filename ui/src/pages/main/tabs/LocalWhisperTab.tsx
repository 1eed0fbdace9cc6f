import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function LocalWhisperTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.localWhisper')}</TabTitle>;
}
