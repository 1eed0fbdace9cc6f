import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { START_TAB, type SettingsTabId } from './settingsTabs';

// Which settings tab is open. Kept outside the page so that a banner or a
// card on one tab can open the tab that fixes what it reports.

export interface SettingsNavigation {
  tab: SettingsTabId;
  open(tab: SettingsTabId): void;
}

export const settingsNavigation = createStore<SettingsNavigation>()((set) => ({
  tab: START_TAB,
  open: (tab) => set({ tab }),
}));

export function useSettingsTab(): SettingsTabId {
  return useStore(settingsNavigation, (navigation) => navigation.tab);
}
