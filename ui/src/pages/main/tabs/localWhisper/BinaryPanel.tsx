import type { WhisperDiagnostics } from '../../../../bridge';
import { useTranslation } from '../../../../i18n';
import { useWhisperWork, whisperWork } from '../../../../stores/longWork';
import { settingsStore } from '../../../../stores/settings';
import { Button, ErrorLine, Panel, SettingRow } from '../../../../components';
import { engineStatusView } from './engineStatus';
import { installButtonPercent } from './installProgress';
import styles from './localWhisper.module.css';
import { swallowAndReport } from '../../../../report';

/** Which whisper.cpp engine runs local dictation, and how to use one's own. */
export function BinaryPanel({
  checking,
  diagnostics,
  onInstalled,
}: {
  checking: boolean;
  diagnostics: WhisperDiagnostics | null;
  onInstalled: () => void;
}) {
  const t = useTranslation();
  const installing = useWhisperWork((work) => work.installing);
  const progress = useWhisperWork((work) => work.installProgress);
  const error = useWhisperWork((work) => work.installError);
  const view = engineStatusView(checking, diagnostics, t);

  const percent = installButtonPercent(progress);
  const install = async () => {
    const path = await whisperWork.install();
    if (path) {
      settingsStore.getState().setLocalWhisperBinaryPath(path);
      onInstalled();
    }
  };

  return (
    <Panel title={t('whisper.binary')} testId="whisper-binary-panel">
      <SettingRow
        label="whisper.cpp"
        description={
          <>
            <span data-testid="whisper-binary-status">{view.status}</span>
            {view.hint && (
              <span className={styles.whisperEngineHint} data-testid="whisper-engine-hint">
                {view.hint}
              </span>
            )}
          </>
        }
      >
        {view.showInstall && (
          <Button variant="primary" disabled={installing} onClick={() => void install().catch(swallowAndReport('installing the engine'))} data-testid="whisper-install">
            {installing ? (percent === null ? t('whisper.binary.installing') : `${percent}%`) : t('whisper.binary.install')}
          </Button>
        )}
      </SettingRow>
      <ErrorLine message={error} testId="whisper-install-error" />
    </Panel>
  );
}
