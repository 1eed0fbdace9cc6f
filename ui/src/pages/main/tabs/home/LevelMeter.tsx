import { meterBarHeights, meterOpacity } from '../../display';
import { useAppState } from '../../../../stores/app';
import styles from './home.module.css';

/**
 * The latest input levels as bars, newest at the end. Levels arrive while
 * any window records, so the bars stay faint unless this window does.
 */
export function LevelMeter() {
  const levels = useAppState((state) => state.recordingLevels);
  const state = useAppState((app) => app.recordingState);
  return (
    <div className={styles.meter} data-testid="level-meter" style={{ opacity: meterOpacity(state) }} aria-hidden>
      {meterBarHeights(levels).map((height, i) => (
        <span key={i} className={styles.meterBar} style={{ height: `${height}px` }} />
      ))}
    </div>
  );
}
