import { forwardRef, useRef, type CSSProperties, type MouseEvent, type RefObject } from 'react';
import { currentWindow } from '../../bridge';
import type { PillStyle } from '../../stores/settings';
import type { RecordingState } from './pillAppState';
import { BAR_COUNT, pillDataState, pillDataStyle, pillLogo, type PillDataState, type PillDataStyle } from './pillLook';
import { reportSwallowed as reportFailure } from '../../report';
import { useLevelMeter } from './useLevelMeter';
import { useWindowShape } from './useWindowShape';

export interface PillProps {
  recordingState: RecordingState;
  /** The last failure's message; shown as the tooltip while in error. */
  error: string | null;
  /** The current levels, oldest first; read once per frame while recording. Keep it stable. */
  getLevels: () => readonly number[];
  pillStyle: PillStyle | undefined;
  themeName: string;
  /** Said in place of the wave while the pill is idle; already translated. */
  notice?: string | null;
}

const BAR_INDEXES = Array.from({ length: BAR_COUNT }, (_, i) => i);

/** The floating indicator: a logo and a level meter, looking like the dictation's state. */
export function Pill({ recordingState, error, getLevels, pillStyle, themeName, notice }: PillProps) {
  const pill = useRef<HTMLDivElement>(null);
  const wave = useRef<HTMLDivElement>(null);
  const dataState = pillDataState(recordingState);
  const dataStyle = pillDataStyle(pillStyle);
  useWindowShape(pill);
  useLevelMeter(dataState === 'recording', getLevels, wave);

  const onMouseDown = (event: MouseEvent) => {
    // The micro pill is always anchored, so it cannot be dragged.
    if (event.button !== 0 || dataStyle === 'c') return;
    currentWindow()
      .startDragging()
      .catch((failure) => reportFailure('pill drag', failure));
  };

  return (
    <PillFace
      ref={pill}
      waveRef={wave}
      dataState={dataState}
      dataStyle={dataStyle}
      themeName={themeName}
      tooltip={dataState === 'error' && error ? error : undefined}
      notice={dataState === 'idle' ? notice : null}
      onMouseDown={onMouseDown}
    />
  );
}

interface PillFaceProps {
  dataState: PillDataState;
  dataStyle: PillDataStyle;
  themeName: string;
  tooltip?: string;
  notice?: string | null;
  waveRef?: RefObject<HTMLDivElement>;
  onMouseDown?: (event: MouseEvent) => void;
}

/** What the pill draws, without any of its behaviour: also what stands in when the pill fails to draw. */
export const PillFace = forwardRef<HTMLDivElement, PillFaceProps>(function PillFace(
  { dataState, dataStyle, themeName, tooltip, notice, waveRef, onMouseDown },
  ref,
) {
  return (
    <div
      ref={ref}
      className={dataState === 'recording' ? 'bv-pill bv-pulse' : 'bv-pill'}
      data-state={dataState}
      data-style={dataStyle}
      data-size="small"
      data-notice={notice ? 'nothing-heard' : undefined}
      title={tooltip}
      onMouseDown={onMouseDown}
    >
      <div className="bv-mic-circle">
        <img className="bv-logo" src={pillLogo(themeName)} alt="" draggable={false} />
      </div>
      <div className="bv-wave-wrap">
        {notice && <span className="bv-notice">{notice}</span>}
        <div ref={waveRef} className="bv-wave">
          {BAR_INDEXES.map((i) => (
            <div key={i} className="bv-bar" style={{ '--i': i } as CSSProperties} />
          ))}
        </div>
      </div>
    </div>
  );
});
