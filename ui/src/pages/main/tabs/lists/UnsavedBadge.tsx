import { Badge } from '../../../../components';
import { useTranslation } from '../../../../i18n';

/** Marks a row its data file does not hold yet; the tab's notice says why. */
export function UnsavedBadge() {
  const t = useTranslation();
  return (
    <Badge tone="error" testId="row-unsaved">
      {t('dataFile.unsaved')}
    </Badge>
  );
}
