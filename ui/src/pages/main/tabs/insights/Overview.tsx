import { useTranslation } from '../../../../i18n';
import { averageWpm, compactNumber, nextWordMilestone, speedGaugeMax, useStats } from '../../../../stores/stats';
import { Panel } from '../../../../components';
import { Gauge } from './Gauge';
import styles from './insights.module.css';

/** Average and peak speed against one shared scale, and the words against the next milestone. */
export function Overview() {
  const t = useTranslation();
  const lifetime = useStats((stats) => stats.lifetime);
  const average = averageWpm(lifetime);
  const peak = lifetime.peakWpm;
  const speedMax = speedGaugeMax(average, peak);
  return (
    <Panel title={t('insights.overview')}>
      <div className={styles.gauges}>
        <Gauge label={t('insights.avgWpm')} value={average} max={speedMax} testId="gauge-average" />
        <Gauge label={t('insights.peakWpm')} value={peak} max={speedMax} testId="gauge-peak" />
        <Gauge
          label={t('insights.totalWords')}
          value={lifetime.words}
          max={nextWordMilestone(lifetime.words)}
          format={compactNumber}
          testId="gauge-words"
        />
      </div>
    </Panel>
  );
}
