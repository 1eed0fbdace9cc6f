import type { PillStyle } from '../../../../stores/settings';
import styles from './appearance.module.css';

/** The still wave of the expanded preview, in per cent of its height. */
export const PREVIEW_BARS = [22, 38, 30, 55, 72, 48, 60, 88, 66, 40, 52, 78, 95, 70, 44, 58, 82, 50, 34, 62, 40, 24];

/**
 * A picture of the pill at rest in one style, drawn here rather than with
 * the pill page's own view, which sizes its window and follows the recorder.
 */
export function PillPreview({ pillStyle }: { pillStyle: PillStyle }) {
  if (pillStyle === 'micro') {
    return (
      <span className={styles.pillPreview} data-style="micro" aria-hidden>
        <span className={styles.pillPreviewDash} />
      </span>
    );
  }
  return (
    <span className={styles.pillPreview} data-style={pillStyle} aria-hidden>
      <span className={styles.pillPreviewMic}>
        <img src="/borvanta-icon.png" alt="" draggable={false} />
      </span>
      {pillStyle === 'expanded' && (
        <span className={styles.pillPreviewWave}>
          {PREVIEW_BARS.map((height, i) => (
            <span key={i} className={styles.pillPreviewBar} data-testid="pill-preview-bar" style={{ height: `${height}%` }} />
          ))}
        </span>
      )}
    </span>
  );
}
