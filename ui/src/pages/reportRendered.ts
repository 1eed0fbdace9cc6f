import { currentWindow } from '../bridge';
import { swallowAndReport } from '../report';

const report = () => {
  currentWindow().rendered().catch(swallowAndReport('first render report'));
};

/**
 * Tells the core this page has drawn its first screen: its window stays
 * unmapped until then, so that it never shows its empty background first.
 * Call it right after the first render, which has committed by then. With
 * `screenLoaded`, the report waits for that screen's code and one task more,
 * so that the lazy screen it brings in is committed too. No frame callback:
 * a page whose window is not mapped gets none.
 */
export function reportRendered(screenLoaded?: Promise<unknown>): void {
  if (!screenLoaded) return report();
  const later = () => void window.setTimeout(report, 0);
  screenLoaded.then(later, later);
}
