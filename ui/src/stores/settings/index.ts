import { useSelection } from '../useSelection';
import { browserStorage } from '../persist/pageStorage';
import { createSettingsStore, type Settings } from './settingsStore';

export * from './settingsStore';
export * from './pasteKeyRules';
export { applySettingsEffects } from './settingsEffects';

/** This page's settings, loaded from storage as the page's scripts start. */
export const settingsStore = createSettingsStore(browserStorage());

export function useSettings<T>(selector: (settings: Settings) => T): T {
  return useSelection(settingsStore, selector);
}
