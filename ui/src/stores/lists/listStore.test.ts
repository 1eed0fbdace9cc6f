import { describe, expect, it } from 'vitest';
import { DICTIONARY_LIST, type DictionaryEntry } from '../dictionary';
import { memoryOrigin } from '../persist/pageStorage';
import { SNIPPETS_LIST, type Snippet } from '../snippets';
import type { ListConfig, ListItem, NewItem } from './listConfig';
import { createListStore } from './listStore';

const NOW = 1_750_000_000_000;

interface Case<T extends ListItem, F extends string> {
  list: ListConfig<T, F>;
  key: string;
  event: string;
  field: F;
  first: NewItem<T>;
  second: NewItem<T>;
  patch: Partial<NewItem<T>>;
}

const dictionary: Case<DictionaryEntry, 'entries'> = {
  list: DICTIONARY_LIST,
  key: 'borvanta-voice-dictionary',
  event: 'bv:dictionary-changed',
  field: 'entries',
  first: { from: 'dot net', to: '.net', enabled: true, matchMode: 'phrase', caseSensitive: false },
  second: { from: 'kube', to: 'k8s', enabled: true, matchMode: 'anywhere', caseSensitive: true },
  patch: { to: '.NET', enabled: false },
};

const snippets: Case<Snippet, 'snippets'> = {
  list: SNIPPETS_LIST,
  key: 'borvanta-voice-snippets',
  event: 'bv:snippets-changed',
  field: 'snippets',
  first: { trigger: 'my email', expansion: 'me@example.org', enabled: true },
  second: { trigger: 'sig', expansion: 'Regards', enabled: true },
  patch: { expansion: 'you@example.org', enabled: false },
};

describe.each([
  ['the dictionary', dictionary],
  ['the snippets', snippets],
] as const)('%s as a list store', (_, c) => {
  const { field } = c;

  function open() {
    const origin = memoryOrigin();
    let clock = NOW;
    const store = createListStore(c.list as ListConfig<ListItem, string>, origin.window(), () => clock++);
    const state = () => store.getState();
    const stored = () => JSON.parse(origin.entries.get(c.key)!);
    return { store, state, stored };
  }

  it('keeps its key, event and operation names', () => {
    expect([c.list.key, c.list.event]).toEqual([c.key, c.event]);
    const { state } = open();
    expect(state()[field]).toEqual([]);
    for (const operation of [state().add, state().update, state().remove]) expect(typeof operation).toBe('function');
  });

  it('appends in the order made, with a new id and the time made, and stores the whole list at once', () => {
    const { state, stored } = open();
    const firstId = state().add(c.first);
    const secondId = state().add(c.second);
    expect(firstId).not.toBe(secondId);
    expect(state()[field]).toEqual([
      { ...c.first, id: firstId, createdAt: NOW },
      { ...c.second, id: secondId, createdAt: NOW + 1 },
    ]);
    expect(stored()).toEqual({ state: { [field]: state()[field] }, version: 0 });
  });

  it('updates one item, never its id or creation time, and removes one', () => {
    const { state, stored } = open();
    const firstId = state().add(c.first);
    const secondId = state().add(c.second);
    state().update(firstId, { ...c.patch, id: 'other', createdAt: 5 });
    expect(state()[field][0]).toEqual({ ...c.first, ...c.patch, id: firstId, createdAt: NOW });
    state().remove(secondId);
    expect(state()[field].map((item) => item.id)).toEqual([firstId]);
    expect(stored().state[field]).toEqual(state()[field]);
  });
});
