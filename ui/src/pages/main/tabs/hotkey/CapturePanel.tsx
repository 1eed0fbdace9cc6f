import { useTranslation } from '../../../../i18n';
import { useSettings } from '../../../../stores/settings';
import { Button, ErrorLine, Panel, SettingRow, SwitchRow, KeyCaps } from '../../../../components';
import { comboCaps } from './combo';
import { useHotkeyCapture } from './useHotkeyCapture';

/** The dictation hotkey, a way to capture a new one, and push-to-talk. */
export function CapturePanel() {
  const t = useTranslation();
  const combo = useSettings((s) => s.globalHotkey);
  const pushToTalk = useSettings((s) => s.pushToTalk);
  const setPushToTalk = useSettings((s) => s.setPushToTalk);
  const capture = useHotkeyCapture();

  return (
    <Panel title={t('hotkey.title')} testId="hotkey-panel">
      <SettingRow
        label={t('hotkey.recordingToggle')}
        description={capture.capturing ? t('hotkey.capturing') : t('hotkey.description')}
        testId="hotkey-row"
      >
        <KeyCaps parts={comboCaps(combo)} testId="hotkey-current" />
        <Button
          variant={capture.capturing ? 'primary' : 'secondary'}
          onClick={capture.toggle}
          data-testid="hotkey-change"
        >
          {capture.capturing ? t('common.cancel') : t('hotkey.change')}
        </Button>
      </SettingRow>
      <ErrorLine message={capture.error} testId="hotkey-error" />
      <SwitchRow
        label={t('hotkey.pushToTalk')}
        description={t('hotkey.pushToTalk.desc')}
        checked={pushToTalk}
        onChange={setPushToTalk}
        testId="hotkey-push-to-talk"
      />
    </Panel>
  );
}
