import { describe, expect, it } from 'vitest';
import { memoryOrigin } from '../persist/pageStorage';
import { getProviderMeta } from './catalogue';
import type { ProviderRecord } from './providerRecord';
import { normaliseProvidersFile, serialiseProvidersFile } from './providersFile';
import { PROVIDERS_KEY, createProvidersStore } from './providersStore';

const NOW = 1_750_000_000_000;

function record(fields: Partial<ProviderRecord>): ProviderRecord {
  return {
    id: 'r1',
    providerId: 'groq',
    label: 'Groq',
    baseUrl: 'https://api.groq.com/openai/v1',
    model: 'whisper-large-v3',
    models: ['whisper-large-v3'],
    enabled: true,
    hasApiKey: true,
    createdAt: 1,
    status: 'ok',
    ...fields,
  };
}

function normalise(parsed: unknown, current: ProviderRecord[] = []) {
  let made = 0;
  return normaliseProvidersFile(parsed, current, { now: NOW, makeId: () => `new-${++made}` });
}

describe('reading providers.json', () => {
  it('gives an id used earlier in the file a fresh one, without the earlier key', () => {
    const current = [record({ id: 'same' })];
    const [first, second] = normalise(
      { version: 1, providers: [{ id: 'same', providerId: 'groq' }, { id: 'same', providerId: 'openai' }] },
      current,
    );
    expect(first).toMatchObject({ id: 'same', hasApiKey: true, status: 'ok', createdAt: 1 });
    expect(second).toMatchObject({ id: 'new-1', hasApiKey: false, status: 'untested', createdAt: NOW });
  });

  it.each([
    ['the custom provider', 'custom', [], 'x'],
    ['a provider outside the catalogue', 'whisperhost', ['x'], 'x'],
    ['a catalogue provider', 'deepgram', ['nova-3', 'nova-2', 'base'], 'nova-3'],
  ])('fills empty models for %s', (_, providerId, models, model) => {
    const [read] = normalise([{ providerId, models: [' ', 7], model: 'x' }]);
    expect(read).toMatchObject({ models, model });
  });

  it('fills what the file leaves out from the catalogue, and drops elements without a provider', () => {
    const read = normalise({ providers: [{ providerId: 'deepgram', baseUrl: '' }, { label: 'no provider' }, 'junk'] });
    expect(read).toEqual([
      {
        id: 'new-1',
        providerId: 'deepgram',
        label: 'Deepgram',
        baseUrl: getProviderMeta('deepgram')!.defaultBaseUrl,
        model: 'nova-3',
        models: ['nova-3', 'nova-2', 'base'],
        enabled: true,
        hasApiKey: false,
        createdAt: NOW,
        status: 'untested',
      },
    ]);
  });

  it('keeps a balance the page knew and an element that says it is disabled', () => {
    const balance = { raw: 3.5, unit: 'usd', fetchedAt: 9 };
    const [read] = normalise([{ id: 'r1', providerId: 'openrouter', enabled: false }], [record({ balance })]);
    expect(read).toMatchObject({ enabled: false, balance });
  });
});

describe('writing providers.json', () => {
  it('writes version 1 and the file members in order, two-space indented, leaving absent ones out', () => {
    const text = serialiseProvidersFile([record({ balance: { raw: 1, unit: 'usd', fetchedAt: 2 } })]);
    expect(text).toBe(
      [
        '{',
        '  "version": 1,',
        '  "providers": [',
        '    {',
        '      "id": "r1",',
        '      "providerId": "groq",',
        '      "label": "Groq",',
        '      "baseUrl": "https://api.groq.com/openai/v1",',
        '      "model": "whisper-large-v3",',
        '      "models": [',
        '        "whisper-large-v3"',
        '      ],',
        '      "enabled": true',
        '    }',
        '  ]',
        '}',
      ].join('\n'),
    );
    const { models: _, ...withoutModels } = record({});
    expect(JSON.parse(serialiseProvidersFile([withoutModels as ProviderRecord])).providers[0]).not.toHaveProperty('models');
  });
});

describe('the providers record', () => {
  function storeWith(providers: unknown[]) {
    const origin = memoryOrigin();
    origin.entries.set(PROVIDERS_KEY, JSON.stringify({ state: { providers }, version: 0 }));
    return { origin, store: createProvidersStore(origin.window(), () => NOW) };
  }

  it('repairs stored records as it loads them', () => {
    const { store } = storeWith([
      record({ id: 'a', providerId: 'assemblyai', model: 'best', models: ['best', 'universal-3-pro', 'nano'] }),
      record({ id: 'b', providerId: 'openai', model: 'gone', models: [], balanceRefreshing: true, balanceError: 'x' }),
    ]);
    const [assembly, openai] = store.getState().providers;
    expect(assembly).toMatchObject({ model: 'universal-3-pro', models: ['universal-3-pro', 'universal-2'] });
    expect(openai).toMatchObject({
      model: 'whisper-1',
      models: getProviderMeta('openai')!.models,
      balanceRefreshing: false,
    });
    expect(openai).not.toHaveProperty('balanceError');
  });

  it('never stores the running balance query', () => {
    const { origin, store } = storeWith([record({})]);
    store.getState().updateProvider('r1', { balanceRefreshing: true, balanceError: 'offline', label: 'Mine' });
    const [stored] = JSON.parse(origin.entries.get(PROVIDERS_KEY)!).state.providers;
    expect(stored.label).toBe('Mine');
    expect(stored).not.toHaveProperty('balanceRefreshing');
    expect(stored).not.toHaveProperty('balanceError');
  });

  it.each([
    ['the current model', ['a', 'b', 'c'], 'b', 'b', ['a', 'c'], 'a'],
    ['the last model', ['b'], 'b', 'b', [], ''],
    ['another model', ['a', 'b'], 'a', 'b', ['a'], 'a'],
  ])('removeModel of %s', (_, models, model, removed, leftModels, leftModel) => {
    const { store } = storeWith([record({ models, model })]);
    store.getState().removeModel('r1', removed);
    expect(store.getState().getProvider('r1')).toMatchObject({ models: leftModels, model: leftModel });
  });

  it('addModel trims, and ignores blanks and models already kept', () => {
    const { store } = storeWith([record({ models: ['a'] })]);
    for (const model of ['  b ', 'a', '   ']) store.getState().addModel('r1', model);
    expect(store.getState().getProvider('r1')!.models).toEqual(['a', 'b']);
  });

  it('addProvider fills models from the catalogue and never changes id or creation time later', () => {
    const { store } = storeWith([]);
    const id = store.getState().addProvider({
      providerId: 'groq',
      label: 'Work',
      baseUrl: '',
      model: 'whisper-large-v3-turbo',
      models: [],
      enabled: true,
      hasApiKey: false,
    });
    store.getState().updateProvider(id, { id: 'other', createdAt: 5, status: 'ok' } as never);
    expect(store.getState().getProvider(id)).toMatchObject({
      id,
      createdAt: NOW,
      status: 'ok',
      models: getProviderMeta('groq')!.models,
    });
  });
});
