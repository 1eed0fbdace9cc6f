import { useCallback, useEffect, useState } from 'react';
import { getWhisperDiagnostics, type WhisperDiagnostics } from '../../../bridge';
import { useTranslation } from '../../../i18n';
import { reportSwallowed } from '../../../report';
import { whisperWork } from '../../../stores/longWork';
import { settingsStore } from '../../../stores/settings';
import { BinaryPanel } from './localWhisper/BinaryPanel';
import { ModelsPanel } from './localWhisper/ModelsPanel';
import { TabPage } from '../../../components';

export function LocalWhisperTab() {
  const t = useTranslation();
  const [checking, setChecking] = useState(true);
  const [diagnostics, setDiagnostics] = useState<WhisperDiagnostics | null>(null);

  // One look answers both questions: which engine is in use, and from where.
  const look = useCallback(() => {
    let current = true;
    void getWhisperDiagnostics()
      .catch((failure) => {
        reportSwallowed('whisper diagnostics', failure);
        return null;
      })
      .then((found) => {
        if (!current) return;
        setDiagnostics(found);
        settingsStore.getState().setLocalWhisperBinaryPath(found?.path ?? null);
        setChecking(false);
      });
    return () => {
      current = false;
    };
  }, []);

  useEffect(() => {
    void whisperWork.refreshInstalled();
    return look();
  }, [look]);

  return (
    <TabPage title={t('tab.localWhisper')} testId="local-whisper-tab">
      <BinaryPanel checking={checking} diagnostics={diagnostics} onInstalled={look} />
      <ModelsPanel binaryInstalled={!checking && diagnostics?.path != null} />
    </TabPage>
  );
}
