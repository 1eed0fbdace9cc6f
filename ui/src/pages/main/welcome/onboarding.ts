import type { MainView } from '../../../stores/app';

// Whether the welcome screen has been passed, in an entry of the page's
// storage of its own, apart from the settings.

export const ONBOARDED_KEY = 'bv-onboarded';

/** Any stored value means passed; storage that cannot be read counts as passed too. */
export function startView(storage: () => Storage | null | undefined): MainView {
  try {
    const store = storage();
    if (!store) return 'shell';
    return store.getItem(ONBOARDED_KEY) === null ? 'welcome' : 'shell';
  } catch {
    return 'shell';
  }
}

export function markOnboarded(storage: () => Storage | null | undefined): void {
  try {
    storage()?.setItem(ONBOARDED_KEY, '1');
  } catch {
    // The screen comes back at the next start; nothing else depends on it.
  }
}
