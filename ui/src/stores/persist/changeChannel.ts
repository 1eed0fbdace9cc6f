import { emitPageEvent, onPageEvent, type PageEventName, type Unsubscribe } from '../../bridge';

/** The app-wide events that say a persisted store changed. */
export type StoreEventName = Exclude<
  PageEventName,
  'bv:transcript-added' | 'bv:dictation-blocked' | 'bv:storage-refused' | 'bv:data-file-written'
>;

/** How a store tells every window (itself included) that it changed. */
export interface ChangeChannel {
  emit(event: StoreEventName): void;
  listen(event: StoreEventName, handler: () => void): Unsubscribe;
}

/** Through the core, which relays the event to every window. */
export const bridgeChannel: ChangeChannel = {
  emit: (event) => void emitPageEvent(event, null),
  listen: (event, handler) => onPageEvent(event, () => handler()),
};

/**
 * An in-memory relay for tests: like the core, it delivers every event to
 * every window, the sender included, and never within the sender's own call.
 */
export function memoryRelay(): { window(): ChangeChannel; settled(): Promise<void> } {
  const listeners = new Set<{ event: StoreEventName; handler: () => void }>();
  let pending = Promise.resolve();
  return {
    window: () => ({
      emit(event) {
        pending = pending.then(() => {
          for (const listener of [...listeners]) if (listener.event === event) listener.handler();
        });
      },
      listen(event, handler) {
        const listener = { event, handler };
        listeners.add(listener);
        return () => listeners.delete(listener);
      },
    }),
    settled: async () => {
      // Delivery may emit again (it must not, but a test should see it if it does).
      for (let round = 0; round < 3; round++) await pending;
    },
  };
}
