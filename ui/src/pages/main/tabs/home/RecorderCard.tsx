import { useTranslation } from '../../../../i18n';
import { ElapsedTime } from './ElapsedTime';
import { HotkeyHint } from './HotkeyHint';
import { LevelMeter } from './LevelMeter';
import { RecordButton } from './RecordButton';
import { TakeNotice } from './TakeNotice';

/** Dictation from the main window: the button, the clock, the meter, the hotkey. */
export function RecorderCard() {
  const t = useTranslation();
  return (
    <section className="bv-home-card bv-recorder" aria-labelledby="bv-recorder-title">
      <h1 id="bv-recorder-title" className="bv-home-heading">
        {t('home.title')}
      </h1>
      <p className="bv-home-caption">{t('home.hint')}</p>
      <div className="bv-recorder-row">
        <RecordButton />
        <ElapsedTime />
        <TakeNotice />
        <LevelMeter />
      </div>
      <HotkeyHint />
    </section>
  );
}
