import { PictureInPicture2 } from 'lucide-react';
import { showPill } from '../../../../bridge';
import { useTranslation } from '../../../../i18n';
import { swallowAndReport } from '../../../../report';
import styles from './home.module.css';

/** Brings back the pill after it was hidden. */
export function ShowPillButton() {
  const t = useTranslation();
  const onClick = () => {
    // Nothing to tell the user: the pill either shows or stays hidden.
    showPill().catch(swallowAndReport('show pill'));
  };
  return (
    <button type="button" className={styles.showPill} data-testid="show-pill" onClick={onClick}>
      <PictureInPicture2 size={14} aria-hidden />
      <span>{t('home.showPill')}</span>
    </button>
  );
}
