import type { ReactNode } from 'react';
import styles from './Panel.module.css';

interface PanelProps {
  title?: ReactNode;
  description?: ReactNode;
  /** Beside the title, at the end of the line. */
  actions?: ReactNode;
  children?: ReactNode;
  testId?: string;
}

/** A titled box of a settings tab. */
export function Panel({ title, description, actions, children, testId }: PanelProps) {
  const hasHeader = title !== undefined || description !== undefined || actions !== undefined;
  return (
    <section className={styles.panel} data-testid={testId}>
      {hasHeader && (
        <header className={styles.header}>
          <div className={styles.heading}>
            {title !== undefined && <h2 className={styles.title}>{title}</h2>}
            {description !== undefined && <p className={styles.description}>{description}</p>}
          </div>
          {actions}
        </header>
      )}
      <div className={styles.body}>{children}</div>
    </section>
  );
}

/** A paragraph of a panel: what it is for, or how a test is going. */
export function PanelText({ children, testId, tone }: { children: ReactNode; testId?: string; tone?: 'success' }) {
  return (
    <p className={styles.text} data-testid={testId} data-tone={tone}>
      {children}
    </p>
  );
}

interface SettingRowProps {
  label: ReactNode;
  description?: ReactNode;
  /** The control, at the end of the row. */
  children?: ReactNode;
  testId?: string;
  /** "stacked" puts the control under the text, for a control as wide as the panel. */
  layout?: 'inline' | 'stacked';
}

/** One line of a panel: what the setting is on the start side, its control on the end side. */
export function SettingRow({ label, description, children, testId, layout = 'inline' }: SettingRowProps) {
  return (
    <div className={layout === 'stacked' ? `${styles.row} ${styles.stacked}` : styles.row} data-testid={testId}>
      <div className={styles.rowText}>
        <div className={styles.label}>{label}</div>
        {description !== undefined && <div className={styles.rowDescription}>{description}</div>}
      </div>
      {children !== undefined && <div className={styles.control}>{children}</div>}
    </div>
  );
}
