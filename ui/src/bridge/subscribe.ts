import { findHost } from './host';

export type Unsubscribe = () => void;

const nothingToUndo: Unsubscribe = () => {};

/**
 * Listens to one event from the core or another page. Outside the desktop
 * shell nothing will ever arrive, so the unsubscribe function does nothing.
 */
export function subscribe<Payload>(event: string, handler: (payload: Payload) => void): Unsubscribe {
  const host = findHost();
  if (!host) return nothingToUndo;
  return host.listen(event, (payload) => handler(payload as Payload));
}
