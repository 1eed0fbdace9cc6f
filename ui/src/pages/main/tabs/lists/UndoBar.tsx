import { Undo2 } from 'lucide-react';
import { useTranslation } from '../../../../i18n';
import { MIRROR_IN_RTL } from '../../../../components';
import styles from './lists.module.css';

interface Props {
  message: string;
  onUndo(): void;
}

/** The short-lived offer to take a removal back. */
export function UndoBar({ message, onUndo }: Props) {
  const t = useTranslation();
  return (
    <div className={styles.undoBar} role="status" data-testid="undo-bar">
      <span>{message}</span>
      <button type="button" className={styles.undoButton} data-testid="undo-remove" onClick={onUndo}>
        <Undo2 size={13} aria-hidden className={MIRROR_IN_RTL} />
        {t('common.undo')}
      </button>
    </div>
  );
}
