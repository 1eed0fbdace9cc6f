import { Download, RefreshCw } from 'lucide-react';
import { useEffect, useState } from 'react';
import { useTranslation, type Translate } from '../../../../i18n';
import { isUpdateBusy, updateWork, useUpdatePanel, type UpdatePanelState } from '../../../../stores/longWork';
import { useSettings } from '../../../../stores/settings';
import { Button, ConfirmDialog, Panel, SwitchRow } from '../../../../components';
import styles from './about.module.css';

function checkTexts(state: UpdatePanelState, version: string, t: Translate): [string, string] {
  switch (state.phase) {
    case 'checking':
      return [t('about.updates.checking'), t('about.updates.contactingServer')];
    case 'up-to-date':
      return [t('about.updates.upToDate'), t('about.updates.latestRelease', { version })];
    case 'installing':
      return [t('about.updates.installing'), t('about.updates.downloading')];
    case 'restarting':
      return [t('about.updates.restarting'), t('about.updates.installedRestarting')];
    case 'error':
      return [t('about.updates.failed'), state.error || t('about.updates.serverUnreachable')];
    default:
      return [t('about.updates.checkForUpdates'), t('about.updates.manualCheckHint')];
  }
}

/** Looks for a newer release and installs it. */
export function UpdatePanel({ version }: { version: string | null }) {
  const t = useTranslation();
  const state = useUpdatePanel((s) => s);
  const autoUpdate = useSettings((s) => s.autoUpdate);
  const setAutoUpdate = useSettings((s) => s.setAutoUpdate);
  const [confirming, setConfirming] = useState(false);
  useEffect(() => updateWork.open(), []);
  const running = version ?? '…';

  const [title, subtitle] = checkTexts(state, running, t);
  return (
    <Panel title={t('about.updates')} description={t('about.updates.info')} testId="about-updates">
      <SwitchRow
        label={t('about.updates.autoCheck')}
        description={t('about.updates.autoCheckDescription')}
        checked={autoUpdate}
        onChange={setAutoUpdate}
        testId="switch-auto-update"
      />
      {state.phase === 'available' && state.shown ? (
        <div className={styles.updateAvailable} data-testid="update-available">
          <div className="bv-update-heading">
            <strong>{t('about.updates.versionAvailable', { version: state.shown.version })}</strong>{' '}
            <span className={styles.updateCurrent}>{t('about.updates.currentVersion', { version: running })}</span>
          </div>
          {state.shown.body && (
            <pre className={styles.updateNotes} data-testid="update-notes">
              {state.shown.body}
            </pre>
          )}
          <div className={styles.updateActions}>
            <Button variant="primary" onClick={() => setConfirming(true)} data-testid="update-install">
              <Download size={13} />
              {t('about.updates.installRestart')}
            </Button>
            <Button onClick={updateWork.later} data-testid="update-later">
              {t('about.updates.later')}
            </Button>
          </div>
        </div>
      ) : (
        <button
          type="button"
          className={styles.updateCheck}
          data-phase={state.phase}
          disabled={isUpdateBusy(state.phase)}
          onClick={() => void updateWork.check()}
          data-testid="update-check"
        >
          <RefreshCw size={15} className={styles.updateCheckIcon} data-spinning={isUpdateBusy(state.phase) || undefined} />
          <span>
            <span className={styles.updateCheckTitle}>{title}</span>
            <span className={styles.updateCheckSubtitle} data-testid="update-subtitle">
              {subtitle}
            </span>
          </span>
        </button>
      )}
      <ConfirmDialog
        open={confirming}
        onOpenChange={setConfirming}
        title={t('about.updates.confirmTitle')}
        message={t('about.updates.confirmMessage', { version: state.shown?.version ?? '' })}
        cancel={t('about.updates.cancel')}
        confirm={t('about.updates.installRestart')}
        onConfirm={() => {
          setConfirming(false);
          void updateWork.install();
        }}
        testId="update-confirm"
      />
    </Panel>
  );
}
