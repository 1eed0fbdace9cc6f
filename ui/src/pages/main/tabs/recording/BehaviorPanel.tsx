import { useTranslation } from '../../../../i18n';
import { useSettings } from '../../../../stores/settings';
import { Panel, SwitchRow } from '../../../../components';

/** How a dictation starts and ends, and where its text goes. */
export function BehaviorPanel() {
  const t = useTranslation();
  const s = useSettings((settings) => settings);
  return (
    <Panel title={t('recording.behavior')} testId="behavior-panel">
      <SwitchRow
        label={t('recording.pushToTalk')}
        description={t('recording.pushToTalk.desc')}
        checked={s.pushToTalk}
        onChange={s.setPushToTalk}
        testId="switch-push-to-talk"
      />
      <SwitchRow
        label={t('recording.playStart')}
        description={t('recording.playStart.desc')}
        checked={s.playStartSound}
        onChange={s.setPlayStartSound}
        testId="switch-play-start"
      />
      <SwitchRow
        label={t('recording.playStop')}
        description={t('recording.playStop.desc')}
        checked={s.playStopSound}
        onChange={s.setPlayStopSound}
        testId="switch-play-stop"
      />
      <SwitchRow
        label={t('recording.skipSilent')}
        description={t('recording.skipSilent.desc')}
        checked={s.skipSilentRecordings}
        onChange={s.setSkipSilentRecordings}
        testId="switch-skip-silent"
      />
      <SwitchRow
        label={t('recording.trimSilence')}
        description={t('recording.trimSilence.desc')}
        checked={s.trimSilence}
        onChange={s.setTrimSilence}
        testId="switch-trim-silence"
      />
      <SwitchRow
        label={t('recording.autoPaste')}
        description={t('recording.autoPaste.desc')}
        checked={s.autoPasteOnComplete}
        onChange={s.setAutoPasteOnComplete}
        testId="switch-auto-paste"
      />
      <SwitchRow
        label={t('recording.autoCopy')}
        description={t('recording.autoCopy.desc')}
        checked={s.autoCopyOnComplete}
        onChange={s.setAutoCopyOnComplete}
        testId="switch-auto-copy"
      />
    </Panel>
  );
}
