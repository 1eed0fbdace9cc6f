import { Cloud, Download, HardDrive } from 'lucide-react';
import { useEffect } from 'react';
import { useTranslation } from '../../../../i18n';
import { useWhisperWork, whisperWork } from '../../../../stores/longWork';
import { settingsStore, useSettings } from '../../../../stores/settings';
import { settingsNavigation } from '../../settings/navigation';
import { LOCAL_MODELS } from '../localWhisper/modelRows';
import { Button } from '../../../../components';
import { setupView, sizeText } from './setupView';
import styles from './home.module.css';

const isolate = (text: string) => `\u2066${text}\u2069`;

/**
 * First run in local mode with no model on disk: fetch the model dictation
 * will use, or go to a cloud service instead.
 */
export function SetupCard() {
  const t = useTranslation();
  const mode = useSettings((s) => s.mode);
  const model = useSettings((s) => s.localWhisperModel);
  const installedKnown = useWhisperWork((w) => w.installedKnown);
  const installedModels = useWhisperWork((w) => w.installedModels);
  const download = useWhisperWork((w) => w.downloads[model]);
  const error = useWhisperWork((w) => w.downloadErrors[model]);

  useEffect(() => {
    void whisperWork.refreshInstalled();
  }, []);

  const view = setupView({ mode, installedKnown, installedModels, model, download, error });
  if (!view.show) return null;
  const size = LOCAL_MODELS.find((m) => m.id === model)?.size ?? null;
  const useCloud = () => {
    settingsStore.getState().setMode('cloud');
    settingsNavigation.getState().open('providers');
  };

  return (
    <section className={`${styles.homeCard} ${styles.setup}`} data-testid="setup-card" aria-label={t('setup.title')}>
      <div className={styles.setupHead}>
        <HardDrive className={styles.setupIcon} size={16} aria-hidden />
        <div>
          <h2 className={styles.setupTitle}>{t('setup.title')}</h2>
          <p className={styles.homeCaption}>{t('setup.desc')}</p>
        </div>
      </div>
      <div className={styles.setupModel}>
        <span className={styles.setupModelName} dir="ltr" data-testid="setup-model">
          ggml-{model}
        </span>
        {size && (
          <span className={styles.setupModelSize} dir="ltr">
            {size}
          </span>
        )}
      </div>
      {view.downloading && (
        <div className={styles.setupProgress} data-testid="setup-progress">
          <div className={styles.setupBar} data-indeterminate={view.progress === null || undefined}>
            <div className={styles.setupBarFill} style={{ width: `${(view.progress ?? 1) * 100}%` }} />
          </div>
          {/* Each size reads left to right, the sentence in the page's direction. */}
          <span className={styles.homeCaption}>
            {t('setup.progress', { received: isolate(sizeText(view.received)), size: isolate(size ?? '…') })}
          </span>
        </div>
      )}
      {view.error && (
        <p className={styles.setupError} data-testid="setup-error" dir="auto">
          {t('setup.failed', { message: view.error })}
        </p>
      )}
      <div className={styles.setupActions}>
        {view.downloading ? (
          <Button onClick={() => void whisperWork.cancel(model)} data-testid="setup-cancel">
            {t('common.cancel')}
          </Button>
        ) : (
          <Button variant="primary" onClick={() => void whisperWork.download(model)} data-testid="setup-download">
            <Download size={13} aria-hidden />
            {t('setup.download', { model })}
          </Button>
        )}
        <Button onClick={useCloud} data-testid="setup-cloud">
          <Cloud size={13} aria-hidden />
          {t('setup.cloud')}
        </Button>
      </div>
    </section>
  );
}
