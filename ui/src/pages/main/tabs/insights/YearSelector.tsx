import { ChevronLeft, ChevronRight } from 'lucide-react';
import { IconButton, MIRROR_IN_RTL } from '../../../../components';
import { useTranslation } from '../../../../i18n';
import styles from './insights.module.css';

interface Props {
  year: number;
  currentYear: number;
  onChange(year: number): void;
}

/** Steps the calendar a year back or forward, never past the current year. */
export function YearSelector({ year, currentYear, onChange }: Props) {
  const t = useTranslation();
  return (
    <div className={styles.yearSelector}>
      <IconButton
        label={t('insights.previousYear')}
        data-testid="year-previous"
        onClick={() => onChange(year - 1)}
      >
        <ChevronLeft size={15} className={MIRROR_IN_RTL} aria-hidden />
      </IconButton>
      <span className={styles.year} data-testid="year">
        {year}
      </span>
      <IconButton
        label={t('insights.nextYear')}
        disabled={year >= currentYear}
        data-testid="year-next"
        onClick={() => onChange(year + 1)}
      >
        <ChevronRight size={15} className={MIRROR_IN_RTL} aria-hidden />
      </IconButton>
    </div>
  );
}
