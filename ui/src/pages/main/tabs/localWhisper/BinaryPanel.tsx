import { useTranslation } from '../../../../i18n';
import { useWhisperWork, whisperWork } from '../../../../stores/longWork';
import { settingsStore } from '../../../../stores/settings';
import { Button, ErrorLine, Panel, SettingRow } from '../panels';
import { installButtonPercent } from './installProgress';

/** Where whisper.cpp's executable is, or a way to install it. */
export function BinaryPanel({
  checking,
  binaryPath,
  installDir,
}: {
  checking: boolean;
  binaryPath: string | null;
  installDir: string | null;
}) {
  const t = useTranslation();
  const installing = useWhisperWork((work) => work.installing);
  const progress = useWhisperWork((work) => work.installProgress);
  const error = useWhisperWork((work) => work.installError);

  // A path reads left to right inside a right-to-left sentence too: isolate it.
  let status: string;
  if (checking) status = t('whisper.binary.checking');
  else if (binaryPath) status = `\u2066${binaryPath}\u2069`;
  else if (installDir) status = t('whisper.binary.notInstalledIn', { dir: `\u2066${installDir}\u2069` });
  else status = t('whisper.model.notInstalled');

  const percent = installButtonPercent(progress);
  const install = async () => {
    const path = await whisperWork.install();
    if (path) settingsStore.getState().setLocalWhisperBinaryPath(path);
  };

  return (
    <Panel title={t('whisper.binary')} testId="whisper-binary-panel">
      <SettingRow
        label="whisper.cpp"
        description={<span data-testid="whisper-binary-status">{status}</span>}
      >
        {!checking && !binaryPath && (
          <Button variant="primary" disabled={installing} onClick={install} data-testid="whisper-install">
            {installing ? (percent === null ? t('whisper.binary.installing') : `${percent}%`) : t('whisper.binary.install')}
          </Button>
        )}
      </SettingRow>
      <ErrorLine message={error} testId="whisper-install-error" />
    </Panel>
  );
}
