import { useTranslation } from '../../../i18n';
import { TabTitle } from './TabTitle';

export function RecordingTab() {
  const t = useTranslation();
  return <TabTitle>{t('tab.recording')}</TabTitle>;
}
