import type { ReactNode } from 'react';

/** A titled group of settings, one of the blocks a settings tab is made of. */
export function Panel({ title, children, testId }: { title?: ReactNode; children: ReactNode; testId?: string }) {
  return (
    <section className="bv-settings-panel" data-testid={testId}>
      {title !== undefined && <h2 className="bv-settings-panel-title">{title}</h2>}
      <div className="bv-panel-body">{children}</div>
    </section>
  );
}

/** One line of a panel: what the setting is on the start side, its control on the end side. */
export function SettingRow({
  label,
  description,
  children,
  testId,
}: {
  label: ReactNode;
  description?: ReactNode;
  children?: ReactNode;
  testId?: string;
}) {
  return (
    <div className="bv-settings-row" data-testid={testId}>
      <div className="bv-settings-row-text">
        <div className="bv-settings-row-label">{label}</div>
        {description !== undefined && <div className="bv-settings-row-desc">{description}</div>}
      </div>
      {children !== undefined && <div className="bv-settings-row-control">{children}</div>}
    </div>
  );
}

/** A failure's message, as the core or the page wrote it; plain text only. */
export function ErrorLine({ message, testId }: { message: string | null; testId?: string }) {
  if (!message) return null;
  return (
    <p className="bv-error-line" role="alert" data-testid={testId}>
      {message}
    </p>
  );
}
