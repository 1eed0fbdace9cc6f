import { gaugeFill } from '../../../../stores/stats';
import { useRise } from './useRise';
import styles from './insights.module.css';

interface Props {
  label: string;
  value: number;
  max: number;
  /** How the value reads; whole numbers unless told. */
  format?: (value: number) => string;
  testId: string;
}

/** A figure and a bar filled to its share of `max`; both rise from 0 whenever either changes. */
export function Gauge({ label, value, max, format = (n) => String(Math.round(n)), testId }: Props) {
  const rise = useRise(value, max);
  const fill = gaugeFill(value, max) * rise;
  return (
    <div className={styles.gauge} data-testid={testId} data-value={value} data-max={max}>
      <div className={styles.gaugeLabel}>{label}</div>
      <div className={styles.gaugeValue} data-testid={`${testId}-value`}>
        {format(value * rise)}
      </div>
      <div className={styles.gaugeBar}>
        <div className={styles.gaugeFill} data-testid="gauge-fill" style={{ width: `${fill * 100}%` }} />
      </div>
    </div>
  );
}
