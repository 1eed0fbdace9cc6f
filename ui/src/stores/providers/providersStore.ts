import type { PageStorage } from '../persist/pageStorage';
import { createPersistedStore, type PersistedStore } from '../persist/persistedStore';
import { newId } from '../persist/newId';
import { getProviderMeta, type ProviderMeta } from './catalogue';
import { fallbackModels, repairRecord, settleInterruptedTest, type ProviderRecord } from './providerRecord';

export const PROVIDERS_KEY = 'borvanta-voice-providers';
export const PROVIDERS_EVENT = 'bv:providers-changed';

/** What the Providers tab gives to make a record; the store adds the rest. */
export type NewProvider = Omit<ProviderRecord, 'id' | 'createdAt' | 'status'>;
export type ProviderPatch = Partial<Omit<ProviderRecord, 'id' | 'createdAt'>>;

export interface ProvidersState {
  /** In the order they were added. */
  providers: ProviderRecord[];
  /** Makes the record under `id`, or under a new id when none is given; returns the id. */
  addProvider(provider: NewProvider, id?: string): string;
  updateProvider(id: string, patch: ProviderPatch): void;
  removeProvider(id: string): void;
  addModel(id: string, modelId: string): void;
  removeModel(id: string, modelId: string): void;
  getProvider(id: string): ProviderRecord | undefined;
  getProviderMeta(catalogueId: string): ProviderMeta | undefined;
}

export function newProviderId(): string {
  return newId(4);
}

export function createProvidersStore(
  storage: PageStorage,
  clock: () => number = Date.now,
): PersistedStore<ProvidersState> {
  return createPersistedStore<ProvidersState>(
    (set, get) => {
      const changeRecord = (id: string, change: (record: ProviderRecord) => ProviderRecord) =>
        set({ providers: get().providers.map((record) => (record.id === id ? change(record) : record)) });

      return {
        providers: [],
        addProvider(provider, id = newProviderId()) {
          const models =
            provider.models.length > 0 ? [...provider.models] : fallbackModels(provider.providerId, provider.model);
          const record: ProviderRecord = { status: 'untested', ...provider, models, id, createdAt: clock() };
          set({ providers: [...get().providers, record] });
          return id;
        },
        updateProvider(id, patch) {
          changeRecord(id, (record) => ({ ...record, ...patch, id: record.id, createdAt: record.createdAt }));
        },
        removeProvider(id) {
          set({ providers: get().providers.filter((record) => record.id !== id) });
        },
        addModel(id, modelId) {
          const model = modelId.trim();
          const record = get().getProvider(id);
          if (model === '' || !record || record.models.includes(model)) return;
          changeRecord(id, () => ({ ...record, models: [...record.models, model] }));
        },
        removeModel(id, modelId) {
          changeRecord(id, (record) => {
            const models = record.models.filter((model) => model !== modelId);
            const model = record.model === modelId ? (models[0] ?? '') : record.model;
            return { ...record, models, model };
          });
        },
        getProvider: (id) => get().providers.find((record) => record.id === id),
        getProviderMeta,
      };
    },
    {
      key: PROVIDERS_KEY,
      storage,
      repair: (state, { reloading }) => ({
        ...state,
        providers: Array.isArray(state.providers)
          ? state.providers
              .filter((record) => typeof record === 'object' && record !== null)
              .map(repairRecord)
              .map(reloading ? (record) => record : settleInterruptedTest)
          : [],
      }),
    },
  );
}
