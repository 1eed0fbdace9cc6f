import { useState } from 'react';
import { useTranslation } from '../../../i18n';
import { useStats } from '../../../stores/stats';
import { Panel } from './controls/Panel';
import { ActivityCalendar } from './insights/ActivityCalendar';
import { ClearInsightsButton } from './insights/ClearInsightsButton';
import { Overview } from './insights/Overview';
import { Totals } from './insights/Totals';
import { YearSelector } from './insights/YearSelector';
import { TabTitle } from './TabTitle';
import './controls/controls.css';
import './insights/insights.css';

/** Speed, totals and a year of daily activity, from the statistics record. */
export function InsightsTab() {
  const t = useTranslation();
  const hasSessions = useStats((stats) => stats.lifetime.sessions > 0);
  const [currentYear] = useState(() => new Date().getFullYear());
  const [year, setYear] = useState(currentYear);
  return (
    <>
      <TabTitle>{t('tab.insights')}</TabTitle>
      <div className="bv-insights-intro">
        <p className="bv-tab-intro">{t('insights.intro')}</p>
        {hasSessions && <ClearInsightsButton />}
      </div>
      <div className="bv-tab-stack">
        <Overview />
        <Totals />
        <Panel
          title={t('insights.activity')}
          description={t('insights.activityDesc')}
          actions={<YearSelector year={year} currentYear={currentYear} onChange={setYear} />}
        >
          <ActivityCalendar year={year} />
        </Panel>
      </div>
    </>
  );
}
