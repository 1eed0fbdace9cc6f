import { useTranslation } from '../../../i18n';
import { BehaviorPanel } from './recording/BehaviorPanel';
import { InputPanel } from './recording/InputPanel';
import { MicTestPanel } from './recording/MicTestPanel';
import { PasteKeysPanel } from './recording/PasteKeysPanel';
import { TabPage } from '../../../components';

export function RecordingTab() {
  const t = useTranslation();
  return (
    <TabPage title={t('tab.recording')} testId="recording-tab">
      <MicTestPanel />
      <InputPanel />
      <BehaviorPanel />
      <PasteKeysPanel />
    </TabPage>
  );
}
