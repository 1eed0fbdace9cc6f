import { useState } from 'react';

// A list of tens of thousands of rows would take the page seconds to draw
// and hundreds of megabytes to hold: the tab draws the first rows and more
// on request. A list a little longer than the limit is drawn whole, so an
// entry just added to a short list shows at once.

export const FIRST_ROWS = 200;
export const MORE_ROWS = 1000;

export function useRowLimit(total: number): { shown: number; hidden: number; showMore(): void } {
  const [limit, setLimit] = useState(FIRST_ROWS);
  const shown = total <= limit + FIRST_ROWS / 10 ? total : limit;
  return { shown, hidden: total - shown, showMore: () => setLimit(shown + MORE_ROWS) };
}
