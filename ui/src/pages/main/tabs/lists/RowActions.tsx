import { Pencil, Trash2 } from 'lucide-react';
import { IconButton } from '../../../../components';
import styles from './lists.module.css';

interface Props {
  editLabel: string;
  removeLabel: string;
  onEdit(): void;
  onRemove(): void;
}

/** A row's edit and remove buttons; removing acts at once (and can be undone). */
export function RowActions({ editLabel, removeLabel, onEdit, onRemove }: Props) {
  return (
    <div className={styles.listRowActions}>
      <IconButton label={editLabel} data-testid="row-edit" onClick={onEdit}>
        <Pencil size={13} aria-hidden />
      </IconButton>
      <IconButton label={removeLabel} danger data-testid="row-remove" onClick={onRemove}>
        <Trash2 size={13} aria-hidden />
      </IconButton>
    </div>
  );
}
