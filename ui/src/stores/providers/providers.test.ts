import { describe, expect, it, vi } from 'vitest';
import { memoryRelay } from '../persist/changeChannel';
import { memoryOrigin } from '../persist/pageStorage';
import { syncAcrossWindows } from '../persist/persistedStore';
import { balanceQueryOf, createBalanceQueriesStore } from './balanceQueries';
import { getProviderMeta } from './catalogue';
import type { ProviderRecord } from './providerRecord';
import { normaliseProvidersFile, serialiseProvidersFile } from './providersFile';
import { PROVIDERS_EVENT, PROVIDERS_KEY, createProvidersStore } from './providersStore';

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
      { ...record({ id: 'b', providerId: 'openai', model: 'gone', models: [] }), balanceRefreshing: true, balanceError: 'x' },
    ]);
    const [assembly, openai] = store.getState().providers;
    expect(assembly).toMatchObject({ model: 'universal-3-pro', models: ['universal-3-pro', 'universal-2'] });
    expect(openai).toMatchObject({
      model: 'whisper-1',
      models: getProviderMeta('openai')!.models,
    });
    expect(openai).not.toHaveProperty('balanceRefreshing');
    expect(openai).not.toHaveProperty('balanceError');
  });

  it('settles a test the last run left "testing" on load, but keeps a running one through reloads', () => {
    const { origin, store } = storeWith([record({ id: 'a', status: 'testing' }), record({ id: 'b', status: 'fail' })]);
    expect(store.getState().providers.map((kept) => kept.status)).toEqual(['untested', 'fail']);

    store.getState().updateProvider('b', { status: 'testing' });
    store.reload();
    expect(store.getState().getProvider('b')!.status).toBe('testing');
    expect(createProvidersStore(origin.window()).getState().getProvider('b')!.status).toBe('untested');
  });

  it('adds a record under the id it is given', () => {
    const { store } = storeWith([]);
    const made = { providerId: 'groq', label: 'G', baseUrl: '', model: '', models: [], enabled: true, hasApiKey: true };
    expect(store.getState().addProvider(made, 'chosen')).toBe('chosen');
    expect(store.getState().getProvider('chosen')).toMatchObject({ label: 'G', status: 'untested' });
  });

  it('never stores the running balance query', () => {
    const { origin, store } = storeWith([record({})]);
    const balances = createBalanceQueriesStore();
    balances.getState().startBalanceRefresh('r1');
    balances.getState().finishBalanceRefresh('r1', 'offline');
    store.getState().updateProvider('r1', { label: 'Mine' });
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

describe('the records and the balance queries across reloads', () => {
  // Two windows on one storage, relaying the change event as the core does.
  function twoWindows(providers: ProviderRecord[]) {
    const origin = memoryOrigin();
    origin.entries.set(PROVIDERS_KEY, JSON.stringify({ state: { providers }, version: 0 }));
    const relay = memoryRelay();
    const open = () => {
      const storage = origin.window();
      const store = createProvidersStore(storage, () => NOW);
      syncAcrossWindows(store, { key: PROVIDERS_KEY, event: PROVIDERS_EVENT, storage, channel: relay.window() });
      return { store, balances: createBalanceQueriesStore() };
    };
    return { main: open(), pill: open(), settled: relay.settled };
  }

  it("keeps a running query and a failed query's message through the reload the page's own change causes", async () => {
    const { main, settled } = twoWindows([record({ id: 'a' }), record({ id: 'b' })]);
    const reloads = vi.spyOn(main.store, 'reload');
    const query = (id: string) => balanceQueryOf(main.balances.getState(), id);

    // Refresh balance, as the Providers tab runs it: the query starts, its
    // result changes the record, and that change comes back as an event.
    main.balances.getState().startBalanceRefresh('a');
    main.balances.getState().finishBalanceRefresh('b', 'Balance unavailable');
    main.store.getState().updateProvider('a', { status: 'ok' });
    await settled();

    expect(reloads).toHaveBeenCalled();
    expect(main.store.getState().getProvider('a')!.status).toBe('ok');
    expect(query('a')).toEqual({ balanceRefreshing: true });
    expect(query('b')).toEqual({ balanceRefreshing: false, balanceError: 'Balance unavailable' });

    const balance = { raw: 2, unit: 'usd', fetchedAt: NOW };
    main.store.getState().updateProvider('a', { balance });
    main.balances.getState().finishBalanceRefresh('a');
    await settled();
    expect(query('a')).toEqual({ balanceRefreshing: false });
    expect(main.store.getState().getProvider('a')!.balance).toEqual(balance);
  });

  it('keeps the objects of the records a reload did not change', async () => {
    const { main, pill, settled } = twoWindows([
      record({ id: 'a', models: ['x', 'y'] }),
      record({ id: 'b' }),
      record({ id: 'c' }),
    ]);
    const [a, b] = pill.store.getState().providers;

    main.store.getState().updateProvider('b', { label: 'Renamed' });
    main.store.getState().removeProvider('c');
    await settled();

    const after = pill.store.getState().providers;
    expect(after.map((kept) => kept.label)).toEqual(['Groq', 'Renamed']);
    expect(after[0]).toBe(a);
    expect(after[1]).not.toBe(b);
    expect(after[1].models).toBe(b.models);
    // A query no window ran has one shared idle state, so selecting it never wakes a component.
    expect(balanceQueryOf(pill.balances.getState(), 'a')).toBe(balanceQueryOf(pill.balances.getState(), 'b'));
  });
});
