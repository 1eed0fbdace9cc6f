import { useMemo, useRef, useState } from 'react';
import {
  calendarGrid,
  dailyTotals,
  dayLabel,
  dayWpm,
  intoBands,
  useStats,
  weeksPerBand,
  type CalendarDay,
} from '../../../../stores/stats';
import { useWidth } from './useWidth';
import styles from './insights.module.css';

// Drawn as SVG, one square per day. Its words are English in every display
// language, as such charts usually are.

const CELL = 15;
const STEP = 19;
const MONTH_ROW = 16;
const LEVELS = [0, 1, 2, 3, 4];
/** About half the day box's width. */
const TIP_HALF_WIDTH = 100;

interface Pointed {
  day: CalendarDay;
  /** Where the box's bottom centre goes, in the calendar's own pixels. */
  x: number;
  y: number;
}

/** A year of days in week columns, cut into bands that fit the width, with a legend and a tooltip. */
export function ActivityCalendar({ year }: { year: number }) {
  const history = useStats((stats) => stats.history);
  const earlierDays = useStats((stats) => stats.earlierDays);
  const grid = useMemo(() => calendarGrid(year, dailyTotals(history, earlierDays)), [year, history, earlierDays]);
  const holder = useRef<HTMLDivElement>(null);
  const width = useWidth(holder);
  const perBand = width > 0 ? weeksPerBand(width) : grid.weeks.length;
  const bands = intoBands(grid.weeks, perBand);
  const [pointed, setPointed] = useState<Pointed | null>(null);

  const point = (day: CalendarDay, cell: SVGRectElement) => {
    const box = holder.current?.getBoundingClientRect();
    const rect = cell.getBoundingClientRect();
    if (!box) return;
    // Near either end the box is pulled inwards, so it is never cut off.
    const centre = rect.left - box.left + rect.width / 2;
    const x = Math.min(Math.max(centre, TIP_HALF_WIDTH), Math.max(TIP_HALF_WIDTH, box.width - TIP_HALF_WIDTH));
    setPointed({ day, x, y: rect.top - box.top });
  };

  return (
    <div className={styles.calendar} ref={holder} dir="ltr" data-testid="activity-calendar" onMouseLeave={() => setPointed(null)}>
      {bands.map((weeks, band) => {
        const first = band * perBand;
        return (
          <svg
            key={first}
            className={styles.calendarBand}
            width={weeks.length * STEP - (STEP - CELL)}
            height={MONTH_ROW + 7 * STEP - (STEP - CELL)}
            role="img"
          >
            {grid.monthColumns
              .filter(({ week }) => week >= first && week < first + weeks.length)
              .map(({ month, week }) => (
                <text key={month} className={styles.calendarMonth} x={(week - first) * STEP} y={11}>
                  {month}
                </text>
              ))}
            {weeks.map((days, column) =>
              days.map((day, row) =>
                day.inYear ? (
                  <rect
                    key={`${column}-${row}`}
                    className={styles.calendarCell}
                    data-level={day.level}
                    data-testid="calendar-day"
                    x={column * STEP}
                    y={MONTH_ROW + row * STEP}
                    width={CELL}
                    height={CELL}
                    rx={3}
                    onMouseEnter={(event) => point(day, event.currentTarget)}
                  />
                ) : null,
              ),
            )}
          </svg>
        );
      })}
      <div className={styles.calendarLegend} aria-hidden>
        <span>Less</span>
        {LEVELS.map((level) => (
          <svg key={level} width={CELL} height={CELL}>
            <rect className={styles.calendarCell} data-level={level} width={CELL} height={CELL} rx={3} />
          </svg>
        ))}
        <span>More</span>
      </div>
      {pointed && <DayBox {...pointed} />}
    </div>
  );
}

function DayBox({ day, x, y }: Pointed) {
  const { words, count } = day.totals;
  return (
    <div className={styles.calendarTip} role="tooltip" style={{ left: x, top: y }} data-testid="calendar-tip">
      <div className={styles.calendarTipDay}>{dayLabel(day.date)}</div>
      <div className={styles.calendarTipFigures}>
        <span>
          <b>{words}</b> words
        </span>
        <span>
          <b>{dayWpm(day.totals)}</b> wpm
        </span>
        <span>
          <b>{count}</b> sessions
        </span>
      </div>
    </div>
  );
}
