import { Plus } from 'lucide-react';

interface Props {
  label: string;
  onClick(): void;
}

/** The wide dashed button under a list that opens the add form. */
export function AddAnotherCard({ label, onClick }: Props) {
  return (
    <button type="button" className="bv-add-another" data-testid="add-another" onClick={onClick}>
      <Plus size={14} aria-hidden />
      {label}
    </button>
  );
}
