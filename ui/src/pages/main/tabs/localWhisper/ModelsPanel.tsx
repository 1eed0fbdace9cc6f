import { RotateCw } from 'lucide-react';
import { useState } from 'react';
import { useTranslation, type Translate } from '../../../../i18n';
import { useWhisperWork, whisperWork } from '../../../../stores/longWork';
import { useSettings } from '../../../../stores/settings';
import { Button, ConfirmDialog, ErrorLine, IconButton, Panel } from '../../../../components';
import { LOCAL_MODELS, modelRowView, type ModelButton } from './modelRows';
import styles from './localWhisper.module.css';

function buttonText(button: ModelButton, t: Translate): string {
  switch (button.kind) {
    case 'use':
      return t('whisper.model.use');
    case 'active':
      return t('whisper.model.active');
    case 'download':
      return t('whisper.model.download');
    case 'percent':
      return `${button.percent}%`;
    case 'megabytes':
      return t('whisper.model.receivedMb', { n: button.megabytes });
  }
}

/** The models the local engine can use: which are on disk, and downloads. */
export function ModelsPanel({ binaryInstalled }: { binaryInstalled: boolean }) {
  const t = useTranslation();
  const activeModel = useSettings((s) => s.localWhisperModel);
  const setModel = useSettings((s) => s.setLocalWhisperModel);
  const installed = useWhisperWork((work) => work.installedModels);
  const downloads = useWhisperWork((work) => work.downloads);
  const errors = useWhisperWork((work) => work.downloadErrors);
  const [confirming, setConfirming] = useState<string | null>(null);

  return (
    <Panel title={t('whisper.models')} testId="whisper-models-panel">
      {LOCAL_MODELS.map(({ id, size }) => {
        const row = modelRowView({
          id,
          installed: installed.includes(id),
          active: id === activeModel,
          download: downloads[id],
          error: errors[id],
          binaryInstalled,
        });
        const act = () => {
          if (row.button.kind === 'use') setModel(id);
          else if (row.button.kind === 'download') void whisperWork.download(id);
        };
        return (
          <div key={id} className={styles.modelRow} data-testid={`model-${id}`}>
            <div className={styles.modelMain}>
              <div className={styles.modelText}>
                <div className={styles.modelName}>
                  <span dir="ltr">{row.name}</span>
                  {row.active && <span className={styles.modelBadge}>{t('common.active')}</span>}
                </div>
                <div className={styles.modelMeta} data-testid={`model-${id}-state`}>
                  <span dir="ltr">{size}</span>
                  {' · '}
                  {row.installed ? t('whisper.model.installed') : t('whisper.model.notInstalled')}
                </div>
              </div>
              {row.installed && (row.button.kind === 'use' || row.button.kind === 'active') && (
                <IconButton
                  label={t('whisper.model.redownload')}
                  disabled={!binaryInstalled}
                  onClick={() => setConfirming(id)}
                  data-testid={`model-${id}-redownload`}
                >
                  <RotateCw size={13} aria-hidden />
                </IconButton>
              )}
              <Button
                variant={row.button.kind === 'download' ? 'primary' : 'secondary'}
                disabled={row.button.disabled}
                onClick={act}
                data-testid={`model-${id}-button`}
              >
                {buttonText(row.button, t)}
              </Button>
            </div>
            {(row.progress !== null || row.indeterminate) && (
              <div className={styles.modelProgress} data-indeterminate={row.indeterminate || undefined}>
                <div className={styles.modelProgressBar} style={{ width: `${(row.progress ?? 1) * 100}%` }} />
              </div>
            )}
            <ErrorLine message={row.error} testId={`model-${id}-error`} />
          </div>
        );
      })}
      <ConfirmDialog
        open={confirming !== null}
        onOpenChange={(open) => !open && setConfirming(null)}
        title={t('whisper.model.redownload')}
        message={t('whisper.model.redownloadConfirm', { model: `ggml-${confirming ?? ''}` })}
        cancel={t('common.cancel')}
        confirm={t('whisper.model.download')}
        onConfirm={() => {
          if (confirming) void whisperWork.download(confirming);
          setConfirming(null);
        }}
        testId="model-redownload-dialog"
      />
    </Panel>
  );
}
