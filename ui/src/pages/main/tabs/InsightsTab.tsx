import { useState } from 'react';
import { useTranslation } from '../../../i18n';
import { useStats } from '../../../stores/stats';
import { Panel, TabIntro, TabPage } from '../../../components';
import { ActivityCalendar } from './insights/ActivityCalendar';
import { ClearInsightsButton } from './insights/ClearInsightsButton';
import { Overview } from './insights/Overview';
import { Totals } from './insights/Totals';
import { YearSelector } from './insights/YearSelector';
import styles from './insights/insights.module.css';

/** Speed, totals and a year of daily activity, from the statistics record. */
export function InsightsTab() {
  const t = useTranslation();
  const hasSessions = useStats((stats) => stats.lifetime.sessions > 0);
  const [currentYear] = useState(() => new Date().getFullYear());
  const [year, setYear] = useState(currentYear);
  return (
    <TabPage title={t('tab.insights')}>
      <div className={styles.insightsIntro}>
        <TabIntro>{t('insights.intro')}</TabIntro>
        {hasSessions && <ClearInsightsButton />}
      </div>
        <Overview />
        <Totals />
        <Panel
          title={t('insights.activity')}
          description={t('insights.activityDesc')}
          actions={<YearSelector year={year} currentYear={currentYear} onChange={setYear} />}
        >
          <ActivityCalendar year={year} />
        </Panel>
    </TabPage>
  );
}
