import { meterBarHeights, meterOpacity } from '../../../../dictation/display';
import { useAppState } from '../../../../stores/app';

/**
 * The latest input levels as bars, newest at the end. Levels arrive while
 * any window records, so the bars stay faint unless this window does.
 */
export function LevelMeter() {
  const levels = useAppState((state) => state.recordingLevels);
  const state = useAppState((app) => app.recordingState);
  return (
    <div className="bv-meter" data-testid="level-meter" style={{ opacity: meterOpacity(state) }} aria-hidden>
      {meterBarHeights(levels).map((height, i) => (
        <span key={i} className="bv-meter-bar" style={{ height: `${height}px` }} />
      ))}
    </div>
  );
}
