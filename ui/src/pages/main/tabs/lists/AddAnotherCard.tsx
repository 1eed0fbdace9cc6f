import { Plus } from 'lucide-react';
import styles from './lists.module.css';

interface Props {
  label: string;
  testId?: string;
  onClick(): void;
}

/** The wide dashed button under a list that opens the add form. */
export function AddAnotherCard({ label, testId = 'add-another', onClick }: Props) {
  return (
    <button type="button" className={styles.addAnother} data-testid={testId} onClick={onClick}>
      <Plus size={14} aria-hidden />
      {label}
    </button>
  );
}
