import type { ReactNode } from 'react';
import styles from './TabPage.module.css';

/** The heading every tab opens with. */
export function TabTitle({ children }: { children: ReactNode }) {
  return <h1 className={styles.title}>{children}</h1>;
}

/** The line under a tab's title that says what the tab is for. */
export function TabIntro({ children, testId }: { children: ReactNode; testId?: string }) {
  return (
    <p className={styles.intro} data-testid={testId}>
      {children}
    </p>
  );
}

/** A settings tab: its title, then its panels one under the other. */
export function TabPage({ title, testId, children }: { title: ReactNode; testId?: string; children: ReactNode }) {
  return (
    <div className={styles.page} data-testid={testId}>
      <TabTitle>{title}</TabTitle>
      {children}
    </div>
  );
}
