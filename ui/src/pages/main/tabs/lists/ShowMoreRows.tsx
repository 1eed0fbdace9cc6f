import { useTranslation } from '../../../../i18n';
import { MORE_ROWS } from './useRowLimit';
import styles from './lists.module.css';

/** Under a list drawn in part: how many rows wait, and a button for the next ones. */
export function ShowMoreRows({ hidden, onClick }: { hidden: number; onClick(): void }) {
  const t = useTranslation();
  if (hidden <= 0) return null;
  return (
    <button type="button" className={styles.addAnother} data-testid="show-more-rows" onClick={onClick}>
      {t('lists.showMore', { count: Math.min(hidden, MORE_ROWS), total: hidden })}
    </button>
  );
}
