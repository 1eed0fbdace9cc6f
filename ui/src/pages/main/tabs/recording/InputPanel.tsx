import { Slider } from 'radix-ui';
import { useEffect, useState } from 'react';
import { isInsideDesktopShell, listAudioDevices, type AudioDevice } from '../../../../bridge';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { reportSwallowed } from '../../../../report';
import { SPOKEN_LANGUAGES, settingsStore, useSettings } from '../../../../stores/settings';
import { Panel, Select, SettingRow } from '../../../../components';
import { confidenceLabel, deviceOptions, SYSTEM_DEFAULT_DEVICE } from './inputChoices';
import styles from './recording.module.css';

/** The microphone, the spoken language, the file format and the confidence floor. */
export function InputPanel() {
  const t = useTranslation();
  const settings = useSettings((s) => s);
  const devices = useAudioDevices();

  return (
    <Panel title={t('recording.input')} testId="input-panel">
      <SettingRow label={t('recording.inputDevice')} description={t('recording.inputDevice.desc')}>
        <Select
          testId="input-device"
          label={t('recording.inputDevice')}
          value={settings.inputDeviceId ?? SYSTEM_DEFAULT_DEVICE}
          options={deviceOptions(devices, t('recording.systemDefault'))}
          onChange={(value) => settings.setInputDeviceId(value === SYSTEM_DEFAULT_DEVICE ? null : value)}
        />
      </SettingRow>
      <SettingRow label={t('recording.language')} description={t('recording.language.desc')}>
        <Select
          testId="spoken-language"
          label={t('recording.language')}
          value={settings.language}
          options={SPOKEN_LANGUAGES.map((code) => ({ value: code, label: t(`recording.lang.${code}` as MessageKey) }))}
          onChange={settings.setLanguage}
        />
      </SettingRow>
      <SettingRow label={t('recording.format')} description={t('recording.format.actual')}>
        <Select
          testId="recording-format"
          label={t('recording.format')}
          value="wav"
          options={[{ value: 'wav', label: t('recording.format.wavNative') }]}
          onChange={() => settingsStore.getState().setRecordingFormat('wav')}
        />
      </SettingRow>
      <SettingRow
        label={t('recording.confidence')}
        description={
          <>
            {t('recording.confidence.desc')}
            <span className={styles.settingNote}>{t('recording.confidence.unused')}</span>
          </>
        }
      >
        <Slider.Root
          className={styles.range}
          min={0}
          max={1}
          step={0.05}
          value={[settings.confidenceThreshold]}
          onValueChange={([value]) => settings.setConfidenceThreshold(Math.round(value * 100) / 100)}
          aria-label={t('recording.confidence')}
          data-testid="confidence"
        >
          <Slider.Track className={styles.rangeTrack}>
            <Slider.Range className={styles.rangeFill} />
          </Slider.Track>
          <Slider.Thumb className={styles.rangeThumb} aria-label={t('recording.confidence')} />
        </Slider.Root>
        <span className={styles.rangeValue} data-testid="confidence-value">
          {confidenceLabel(settings.confidenceThreshold, t('recording.confidence.off'))}
        </span>
      </SettingRow>
    </Panel>
  );
}

/** The capture devices, asked once when the tab opens; none outside the desktop shell or on failure. */
function useAudioDevices(): AudioDevice[] {
  const [devices, setDevices] = useState<AudioDevice[]>([]);
  useEffect(() => {
    if (!isInsideDesktopShell()) return;
    let current = true;
    listAudioDevices()
      .then((list) => current && setDevices(Array.isArray(list) ? list : []))
      .catch((failure) => reportSwallowed('list audio devices', failure));
    return () => {
      current = false;
    };
  }, []);
  return devices;
}
