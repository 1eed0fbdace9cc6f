import { currentWindow, type WindowLabel } from '../../bridge';

/** Which of the program's two windows a page is drawn in. */
export type WindowKind = WindowLabel;

/** Outside the desktop shell, where no label is given, the page's address decides. */
export function windowKindOf(address: string): WindowKind {
  return address.includes('pill') ? 'pill' : 'main';
}

/** The core tells each page its window's label; only a plain browser falls back to the address. */
export function currentWindowKind(): WindowKind {
  const label = currentWindow().label;
  if (label) return label;
  return typeof location === 'undefined' ? 'main' : windowKindOf(location.href);
}
