import type { ReactNode } from 'react';

/** A titled group of settings, one of the blocks a settings tab is made of. */
export function Panel({ title, children, testId }: { title?: ReactNode; children: ReactNode; testId?: string }) {
  return (
    <section className="bv-panel" data-testid={testId}>
      {title !== undefined && <h2 className="bv-panel-title">{title}</h2>}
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
    <div className="bv-setting-row" data-testid={testId}>
      <div className="bv-setting-text">
        <div className="bv-setting-label">{label}</div>
        {description !== undefined && <div className="bv-setting-desc">{description}</div>}
      </div>
      {children !== undefined && <div className="bv-setting-control">{children}</div>}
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
