import { useTranslation } from '../../../../i18n';

/** Marks a row its data file does not hold yet; the tab's notice says why. */
export function UnsavedBadge() {
  const t = useTranslation();
  return (
    <span className="bv-badge" data-unsaved data-testid="row-unsaved">
      {t('dataFile.unsaved')}
    </span>
  );
}
