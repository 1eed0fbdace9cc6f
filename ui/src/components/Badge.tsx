import type { ReactNode } from 'react';
import styles from './Badge.module.css';

/** A short mark beside a name: a mode, a state; "error" and "warning" say something is wrong with it. */
export function Badge({
  tone = 'neutral',
  title,
  testId,
  children,
}: {
  tone?: 'neutral' | 'error' | 'warning';
  title?: string;
  testId?: string;
  children: ReactNode;
}) {
  const classes = tone === 'neutral' ? styles.badge : `${styles.badge} ${styles[tone]}`;
  return (
    <span className={classes} title={title} data-testid={testId}>
      {children}
    </span>
  );
}
