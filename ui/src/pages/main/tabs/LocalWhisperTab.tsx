import { useEffect, useState } from 'react';
import { detectWhisperBinary, getWhisperDiagnostics } from '../../../bridge';
import { useTranslation } from '../../../i18n';
import { reportSwallowed } from '../../../report';
import { whisperWork } from '../../../stores/longWork';
import { settingsStore, useSettings } from '../../../stores/settings';
import { BinaryPanel } from './localWhisper/BinaryPanel';
import './localWhisper/localWhisper.css';
import { ModelsPanel } from './localWhisper/ModelsPanel';
import { TabTitle } from './TabTitle';

export function LocalWhisperTab() {
  const t = useTranslation();
  const binaryPath = useSettings((s) => s.localWhisperBinaryPath);
  const [checking, setChecking] = useState(true);
  const [installDir, setInstallDir] = useState<string | null>(null);

  useEffect(() => {
    let current = true;
    detectWhisperBinary()
      .catch((failure) => {
        reportSwallowed('detect whisper binary', failure);
        return null;
      })
      .then((path) => {
        if (!current) return;
        settingsStore.getState().setLocalWhisperBinaryPath(typeof path === 'string' ? path : null);
        setChecking(false);
      });
    getWhisperDiagnostics()
      .then((diagnostics) => current && setInstallDir(diagnostics?.install_dir ?? null))
      .catch((failure) => reportSwallowed('whisper diagnostics', failure));
    void whisperWork.refreshInstalled();
    return () => {
      current = false;
    };
  }, []);

  return (
    <div className="bv-settings-tab" data-testid="local-whisper-tab">
      <TabTitle>{t('tab.localWhisper')}</TabTitle>
      <BinaryPanel checking={checking} binaryPath={binaryPath} installDir={installDir} />
      <ModelsPanel binaryInstalled={!checking && binaryPath !== null} />
    </div>
  );
}
