import { TriangleAlert } from 'lucide-react';
import { useAppState } from '../../../../stores/app';
import styles from './home.module.css';

/** The last failure of this window's dictation, until the next start. */
export function ErrorBanner() {
  const error = useAppState((state) => state.error);
  // The banner above the tab says it better, with the way to fix it.
  const blocked = useAppState((state) => state.blocked);
  if (error === null || blocked !== null) return null;
  return (
    <div className={styles.homeError} role="alert" data-testid="home-error">
      <TriangleAlert className={styles.homeErrorIcon} size={15} aria-hidden />
      <span className={styles.homeErrorText} dir="auto">
        {error}
      </span>
    </div>
  );
}
