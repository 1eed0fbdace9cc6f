import { useTranslation } from '../../../i18n';
import { BehaviorPanel } from './recording/BehaviorPanel';
import { InputPanel } from './recording/InputPanel';
import { MicTestPanel } from './recording/MicTestPanel';
import { PasteKeysPanel } from './recording/PasteKeysPanel';
import './recording/recording.css';
import { TabTitle } from './TabTitle';

export function RecordingTab() {
  const t = useTranslation();
  return (
    <div className="bv-settings-tab" data-testid="recording-tab">
      <TabTitle>{t('tab.recording')}</TabTitle>
      <MicTestPanel />
      <InputPanel />
      <BehaviorPanel />
      <PasteKeysPanel />
    </div>
  );
}
