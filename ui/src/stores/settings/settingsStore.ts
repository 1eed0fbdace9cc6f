import type { PageStorage } from '../persist/pageStorage';
import { keepDamagedCopy } from '../persist/damagedCopies';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';
import { checkSettings } from './settingsChecks';
import { SETTINGS_DEFAULTS, type PillStyle, type SettingsRecord } from './settingsRecord';

export const SETTINGS_KEY = 'borvanta-voice-settings';
export const SETTINGS_EVENT = 'bv:settings-changed';

export * from './settingsRecord';

/** One setter per field (`setThemeName`, `setMode`, …); each stores the value as given. */
export type SettingsSetters = {
  [F in keyof SettingsRecord as `set${Capitalize<F>}`]: (value: SettingsRecord[F]) => void;
};

export type Settings = SettingsRecord & SettingsSetters;

export function setterName<F extends keyof SettingsRecord>(field: F): `set${Capitalize<F>}` {
  return `set${field[0].toUpperCase()}${field.slice(1)}` as `set${Capitalize<F>}`;
}

export function createSettingsStore(storage: PageStorage): PersistedStore<Settings> {
  return createPersistedStore<Settings>(
    (set) => {
      const setters: Record<string, (value: unknown) => void> = {};
      for (const field of Object.keys(SETTINGS_DEFAULTS) as (keyof SettingsRecord)[]) {
        setters[setterName(field)] = (value) => set({ [field]: value });
      }
      const record = { ...SETTINGS_DEFAULTS, pillPosition: { ...SETTINGS_DEFAULTS.pillPosition }, pasteKeyRules: [] };
      return { ...record, ...(setters as SettingsSetters) };
    },
    {
      key: SETTINGS_KEY,
      storage,
      check: checkSettings,
      onDamage: (damage) => keepDamagedCopy(storage, damage, Date.now()),
    },
  );
}

/** The stored style, with a value an older version never wrote read as "expanded". */
export function pillStyleOf(settings: Pick<SettingsRecord, 'pillStyle'>): PillStyle {
  return settings.pillStyle ?? 'expanded';
}
