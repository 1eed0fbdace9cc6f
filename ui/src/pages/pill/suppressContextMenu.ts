/** The pill is a status light, not a document: a right click must not open the web view's menu. */
export function suppressContextMenu(target: Document): void {
  target.addEventListener('contextmenu', (event) => event.preventDefault());
}
