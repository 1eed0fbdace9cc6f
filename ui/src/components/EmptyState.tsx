import type { LucideIcon } from 'lucide-react';
import type { ReactNode } from 'react';
import { MIRROR_IN_RTL } from './bidi';
import styles from './EmptyState.module.css';

interface EmptyStateProps {
  icon: LucideIcon;
  /** The icon points along the reading order and faces the other way in right-to-left windows. */
  iconMirrors?: boolean;
  title: ReactNode;
  text?: ReactNode;
  /** Shown between the text and the action, e.g. examples of what a list holds. */
  extra?: ReactNode;
  /** The button that fills the empty place. */
  action?: ReactNode;
  testId?: string;
}

/** What a list shows before it holds anything: what it is for, and how to start it. */
export function EmptyState({ icon: Icon, iconMirrors = false, title, text, extra, action, testId }: EmptyStateProps) {
  return (
    <div className={styles.empty} data-testid={testId}>
      <Icon className={iconMirrors ? `${styles.icon} ${MIRROR_IN_RTL}` : styles.icon} size={28} strokeWidth={1.5} aria-hidden />
      <p className={styles.title}>{title}</p>
      {text !== undefined && <p className={styles.text}>{text}</p>}
      {extra !== undefined && <div className={styles.extra}>{extra}</div>}
      {action !== undefined && <div className={styles.action}>{action}</div>}
    </div>
  );
}
