import { Pencil, Trash2 } from 'lucide-react';

interface Props {
  editLabel: string;
  removeLabel: string;
  onEdit(): void;
  onRemove(): void;
}

/** A row's edit and remove buttons; removing acts at once (and can be undone). */
export function RowActions({ editLabel, removeLabel, onEdit, onRemove }: Props) {
  return (
    <div className="bv-list-row-actions">
      <button
        type="button"
        className="bv-icon-button"
        title={editLabel}
        aria-label={editLabel}
        data-testid="row-edit"
        onClick={onEdit}
      >
        <Pencil size={13} aria-hidden />
      </button>
      <button
        type="button"
        className="bv-icon-button bv-icon-button-danger"
        title={removeLabel}
        aria-label={removeLabel}
        data-testid="row-remove"
        onClick={onRemove}
      >
        <Trash2 size={13} aria-hidden />
      </button>
    </div>
  );
}
