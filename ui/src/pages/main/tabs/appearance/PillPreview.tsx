import type { CSSProperties } from 'react';
import type { PillStyle } from '../../../../stores/settings';

/** The still wave of the expanded preview, in per cent of its height. */
export const PREVIEW_BARS = [22, 38, 30, 55, 72, 48, 60, 88, 66, 40, 52, 78, 95, 70, 44, 58, 82, 50, 34, 62, 40, 24];

/**
 * A picture of the pill at rest in one style, drawn here rather than with
 * the pill page's own view, which sizes its window and follows the recorder.
 */
export function PillPreview({ pillStyle }: { pillStyle: PillStyle }) {
  if (pillStyle === 'micro') {
    return (
      <span className="bv-pill-preview" data-style="micro" aria-hidden>
        <span className="bv-pill-preview-dash" />
      </span>
    );
  }
  return (
    <span className="bv-pill-preview" data-style={pillStyle} aria-hidden>
      <span className="bv-pill-preview-mic">
        <img src="/borvanta-icon.png" alt="" draggable={false} />
      </span>
      {pillStyle === 'expanded' && (
        <span className="bv-pill-preview-wave">
          {PREVIEW_BARS.map((height, i) => (
            <span key={i} className="bv-pill-preview-bar" style={{ height: `${height}%` } as CSSProperties} />
          ))}
        </span>
      )}
    </span>
  );
}
