/** Which of the program's two windows a page is drawn in. */
export type WindowKind = 'main' | 'pill';

/** The pill's page is the only one whose address says "pill". */
export function windowKindOf(address: string): WindowKind {
  return address.includes('pill') ? 'pill' : 'main';
}

export function currentWindowKind(): WindowKind {
  return typeof location === 'undefined' ? 'main' : windowKindOf(location.href);
}
