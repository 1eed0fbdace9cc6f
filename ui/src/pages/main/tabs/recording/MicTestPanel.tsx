import { Mic, Square } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import { useAppState } from '../../../../stores/app';
import { Button, ErrorLine, Panel, PanelText } from '../../../../components';
import { MIC_METER_BARS, micBarHeightPx, micBarTone, micLitBars } from './micMeter';
import { useMicTest } from './useMicTest';
import styles from './recording.module.css';

const BARS = Array.from({ length: MIC_METER_BARS }, (_, i) => i);

/** Tries the chosen microphone with a live meter, without recording anything. */
export function MicTestPanel() {
  const t = useTranslation();
  const test = useMicTest();
  const recordingState = useAppState((app) => app.recordingState);
  const busy = recordingState !== 'idle' && recordingState !== 'error';
  const lit = micLitBars(test.level, test.testing);

  let status: string;
  if (busy) status = t('recording.micTest.busy');
  else if (test.testing) status = t('recording.micTest.speak');
  else status = t('recording.micTest.hint');
  const error = test.needsDesktop ? t('recording.micTest.needsDesktop') : test.error;

  return (
    <Panel title={t('recording.micTest')} testId="mic-test-panel">
      <div className={styles.micTest}>
        <Button
          variant={test.testing ? 'secondary' : 'primary'}
          disabled={busy}
          onClick={test.testing ? test.stop : test.start}
          data-testid="mic-test-button"
        >
          {test.testing ? <Square size={13} /> : <Mic size={13} />}
          {test.testing ? t('recording.micTest.stop') : t('recording.micTest.start')}
        </Button>
        {/* Loudness grows left to right in every language. */}
        <div className={styles.micMeter} dir="ltr" data-testid="mic-meter" data-lit={lit} aria-hidden>
          {BARS.map((i) => (
            <span
              key={i}
              className={styles.micBar}
              data-tone={micBarTone(i, lit)}
              style={{ height: `${micBarHeightPx(i)}px` }}
            />
          ))}
        </div>
      </div>
      {error ? (
        <ErrorLine message={error} testId="mic-test-error" />
      ) : (
        <PanelText testId="mic-test-status">{status}</PanelText>
      )}
    </Panel>
  );
}
