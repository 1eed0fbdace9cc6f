import type { ReactNode } from 'react';

interface Props {
  title: string;
  description?: string;
  /** Beside the title, at the end of the line. */
  actions?: ReactNode;
  children?: ReactNode;
  testId?: string;
}

/** A titled box of a settings tab. */
export function Panel({ title, description, actions, children, testId }: Props) {
  return (
    <section className="bv-panel" data-testid={testId}>
      <header className="bv-panel-header">
        <div className="bv-panel-heading">
          <h2 className="bv-panel-title">{title}</h2>
          {description && <p className="bv-panel-description">{description}</p>}
        </div>
        {actions}
      </header>
      {children}
    </section>
  );
}
