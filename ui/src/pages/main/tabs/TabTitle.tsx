import type { ReactNode } from 'react';

/** The heading every tab opens with. */
export function TabTitle({ children }: { children: ReactNode }) {
  return <h1 className="bv-tab-title">{children}</h1>;
}
