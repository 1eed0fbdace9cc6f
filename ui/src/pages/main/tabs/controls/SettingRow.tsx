import type { ReactNode } from 'react';

interface Props {
  label: string;
  description?: string;
  /** The control, at the end of the row. */
  children: ReactNode;
}

/** A named setting with its control beside it. */
export function SettingRow({ label, description, children }: Props) {
  return (
    <div className="bv-setting-row">
      <div className="bv-setting-text">
        <div className="bv-setting-label">{label}</div>
        {description && <div className="bv-setting-description">{description}</div>}
      </div>
      <div className="bv-setting-control">{children}</div>
    </div>
  );
}
