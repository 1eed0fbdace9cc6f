import { useTranslation } from '../../../../i18n';
import { ElapsedTime } from './ElapsedTime';
import { HotkeyHint } from './HotkeyHint';
import { LevelMeter } from './LevelMeter';
import { RecordButton } from './RecordButton';
import { TakeNotice } from './TakeNotice';
import styles from './home.module.css';

/** Dictation from the main window: the button, the clock, the meter, the hotkey. */
export function RecorderCard() {
  const t = useTranslation();
  return (
    <section className={`${styles.homeCard} bv-recorder`} aria-labelledby="bv-recorder-title">
      <h1 id="bv-recorder-title" className={styles.homeHeading}>
        {t('home.title')}
      </h1>
      <p className={styles.homeCaption}>{t('home.hint')}</p>
      <div className={styles.recorderRow}>
        <RecordButton />
        <ElapsedTime />
        <TakeNotice />
        <LevelMeter />
      </div>
      <HotkeyHint />
    </section>
  );
}
