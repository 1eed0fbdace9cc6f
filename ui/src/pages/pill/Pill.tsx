import { useRef, type MouseEvent } from 'react';
import { currentWindow } from '../../bridge';
import { swallowAndReport } from '../../report';
import { useWindowShape } from './useWindowShape';

/** The floating indicator. For now always at rest in the expanded style. */
export function Pill() {
  const pill = useRef<HTMLDivElement>(null);
  useWindowShape(pill);

  const onMouseDown = (event: MouseEvent) => {
    if (event.button !== 0) return;
    currentWindow()
      .startDragging()
      .catch(swallowAndReport('pill drag'));
  };

  return (
    <div
      ref={pill}
      className="bv-pill"
      data-state="idle"
      data-style="a"
      data-size="small"
      onMouseDown={onMouseDown}
    />
  );
}
