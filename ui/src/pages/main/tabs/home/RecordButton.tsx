import { Mic, Square } from 'lucide-react';
import { homeDictation } from '../../../../dictation';
import { useTranslation, type MessageKey } from '../../../../i18n';
import { useAppState, type RecordingState } from '../../../../stores/app';
import { swallowAndReport } from '../../../../report';
import styles from './home.module.css';

const LABELS: Readonly<Record<RecordingState, MessageKey>> = {
  idle: 'home.startRecording',
  error: 'home.startRecording',
  recording: 'home.stopRecording',
  processing: 'status.transcribing',
  transcribing: 'status.transcribing',
};

function toggle() {
  // The controller shows its own failures; anything that still escapes is a bug worth a console line.
  homeDictation()
    .toggle()
    .catch(swallowAndReport('record button'));
}

/** Starts and stops this window's dictation; waits out the transcription. */
export function RecordButton() {
  const t = useTranslation();
  const state = useAppState((app) => app.recordingState);
  const recording = state === 'recording';
  const busy = state === 'processing' || state === 'transcribing';
  const Icon = recording ? Square : Mic;
  return (
    <button
      type="button"
      className={styles.recordButton}
      data-state={state}
      data-testid="record-button"
      disabled={busy}
      onClick={toggle}
    >
      <Icon className={styles.recordIcon} size={16} aria-hidden fill={recording ? 'currentColor' : 'none'} />
      <span>{t(LABELS[state])}</span>
    </button>
  );
}
