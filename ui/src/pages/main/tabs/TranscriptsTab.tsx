import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function TranscriptsTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.transcripts')}</TabTitle>;
}
