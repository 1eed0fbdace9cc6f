import { findHost, logSwallowed } from './host';
import { subscribe, type Unsubscribe } from './subscribe';
import type { DataFile } from './commands/files';
import type { Transcript } from './types';

/**
 * Events the windows send each other through the core, and their payloads.
 * Every window receives them, the sender included.
 */
export interface PageEventPayloads {
  'bv:settings-changed': null;
  'bv:providers-changed': null;
  'bv:dictionary-changed': null;
  'bv:snippets-changed': null;
  'bv:stats-changed': null;
  'bv:transcript-added': Transcript;
  /** What keeps dictation from running (read with the dictation's own check), or null once nothing does. */
  'bv:dictation-blocked': unknown;
  /** A window's storage refused to write the entry under `key`. */
  'bv:storage-refused': { key: string };
  /** The main window wrote a data file; the pill reads it again. */
  'bv:data-file-written': { file: DataFile };
}

export type PageEventName = keyof PageEventPayloads;

/**
 * Tells every window, this one included. A failed relay is logged and
 * dropped: the other windows catch up through their own storage events or at
 * their next reload.
 */
export async function emitPageEvent<N extends PageEventName>(
  name: N,
  payload: PageEventPayloads[N],
): Promise<void> {
  const host = findHost();
  if (!host) return;
  try {
    await host.emit(name, payload);
  } catch (failure) {
    logSwallowed(`emit ${name}`, failure);
  }
}

export function onPageEvent<N extends PageEventName>(
  name: N,
  handler: (payload: PageEventPayloads[N]) => void,
): Unsubscribe {
  return subscribe(name, handler);
}
