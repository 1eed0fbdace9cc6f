import { useTranslation } from '../../../../i18n';
import { useSettings } from '../../../../stores/settings';
import { Button, Panel, PanelText, KeyCaps } from '../../../../components';
import { capHeld, comboCaps, comboParts } from './combo';
import { useShortcutTest } from './useShortcutTest';
import styles from './hotkey.module.css';

/** Shows the hotkey's keys light up as they are pressed. */
export function TestPanel() {
  const t = useTranslation();
  const combo = useSettings((s) => s.globalHotkey);
  const test = useShortcutTest(combo);
  const parts = comboParts(combo);
  const lit = parts.map((part) => test.testing && (test.detected || capHeld(part, test.held)));

  let status = t('hotkey.test.idle');
  if (test.testing) status = test.detected ? t('hotkey.test.detected') : t('hotkey.test.waiting');

  return (
    <Panel title={t('hotkey.test.title')} testId="shortcut-test-panel">
      <div className={styles.shortcutTest}>
        <KeyCaps parts={comboCaps(combo)} lit={lit} size="large" testId="shortcut-test-caps" />
        <Button variant={test.testing ? 'secondary' : 'primary'} onClick={test.toggle} data-testid="shortcut-test">
          {test.testing ? t('hotkey.test.stop') : t('hotkey.test.start')}
        </Button>
      </div>
      <PanelText testId="shortcut-test-status" tone={test.testing && test.detected ? 'success' : undefined}>
        {status}
      </PanelText>
    </Panel>
  );
}
