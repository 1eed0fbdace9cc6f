import { createStore, type StoreApi } from 'zustand/vanilla';
import type { Unsubscribe, UpdateInfo } from '../../bridge';
import { failureText } from '../../report';
import type { PendingUpdate } from '../app';

// The About tab's update panel as a small state machine. It lives at page
// level so that an installation under way is still shown when the tab is
// opened again.

export type UpdatePhase = 'idle' | 'checking' | 'available' | 'up-to-date' | 'installing' | 'restarting' | 'error';

export interface UpdatePanelState {
  phase: UpdatePhase;
  /** The update the panel offers. */
  shown: PendingUpdate | null;
  /** The message of the last failure; "" when it had none. */
  error: string;
}

export interface UpdateCore {
  checkForUpdate(): Promise<UpdateInfo | null>;
  /** Answers only when there was nothing to install: a real install ends the program. */
  installUpdate(): Promise<void>;
  /** The installer has arrived and is about to be verified and started. */
  onUpdateInstalling(handler: () => void): Unsubscribe;
}

/** The window's app state, as far as updates go. */
export interface PendingUpdateHolder {
  pendingUpdate(): PendingUpdate | null;
  setPendingUpdate(update: PendingUpdate | null): void;
  onPendingUpdate(handler: (update: PendingUpdate | null) => void): Unsubscribe;
}

export interface UpdateWork {
  store: StoreApi<UpdatePanelState>;
  /** The panel opens: an update already found is offered at once. */
  open(): void;
  check(): Promise<void>;
  install(): Promise<void>;
  later(): void;
}

const BUSY: readonly UpdatePhase[] = ['checking', 'installing', 'restarting'];

export function isUpdateBusy(phase: UpdatePhase): boolean {
  return BUSY.includes(phase);
}

export function createUpdateWork(core: UpdateCore, app: PendingUpdateHolder): UpdateWork {
  const store = createStore<UpdatePanelState>()(() => ({ phase: 'idle', shown: null, error: '' }));
  const { getState: get, setState: set } = store;

  const offer = (update: PendingUpdate | null) => {
    if (update && get().phase === 'idle') set({ phase: 'available', shown: update });
  };

  let following = false;
  const follow = () => {
    if (following) return;
    following = true;
    app.onPendingUpdate(offer);
    core.onUpdateInstalling(() => {
      if (get().phase === 'installing') set({ phase: 'restarting' });
    });
  };

  const fail = (failure: unknown) => set({ phase: 'error', error: failureText(failure) });

  return {
    store,
    open() {
      follow();
      offer(app.pendingUpdate());
    },
    async check() {
      follow();
      if (isUpdateBusy(get().phase)) return;
      set({ phase: 'checking', error: '' });
      try {
        const found = await core.checkForUpdate();
        if (found) {
          const update = { version: found.version, body: found.body ?? null };
          app.setPendingUpdate(update);
          set({ phase: 'available', shown: update });
        } else {
          set({ phase: 'up-to-date' });
        }
      } catch (failure) {
        fail(failure);
      }
    },
    async install() {
      follow();
      if (isUpdateBusy(get().phase)) return;
      set({ phase: 'installing', error: '' });
      try {
        await core.installUpdate();
        // An answer means there was nothing to install after all.
        app.setPendingUpdate(null);
        set({ phase: 'up-to-date', shown: null });
      } catch (failure) {
        fail(failure);
      }
    },
    later() {
      set({ phase: 'idle' });
    },
  };
}
