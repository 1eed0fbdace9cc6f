import { ChevronLeft, ChevronRight } from 'lucide-react';
import { useTranslation } from '../../../../i18n';

interface Props {
  year: number;
  currentYear: number;
  onChange(year: number): void;
}

/** Steps the calendar a year back or forward, never past the current year. */
export function YearSelector({ year, currentYear, onChange }: Props) {
  const t = useTranslation();
  return (
    <div className="bv-year-selector">
      <button
        type="button"
        className="bv-icon-button"
        title={t('insights.previousYear')}
        aria-label={t('insights.previousYear')}
        data-testid="year-previous"
        onClick={() => onChange(year - 1)}
      >
        <ChevronLeft size={15} className="bv-mirror-in-rtl" aria-hidden />
      </button>
      <span className="bv-year" data-testid="year">
        {year}
      </span>
      <button
        type="button"
        className="bv-icon-button"
        title={t('insights.nextYear')}
        aria-label={t('insights.nextYear')}
        disabled={year >= currentYear}
        data-testid="year-next"
        onClick={() => onChange(year + 1)}
      >
        <ChevronRight size={15} className="bv-mirror-in-rtl" aria-hidden />
      </button>
    </div>
  );
}
