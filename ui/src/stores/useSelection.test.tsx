// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { mount } from '../testing/mount';
import {
  PROVIDERS_KEY,
  balanceQueriesStore,
  providersStore,
  useBalanceQuery,
  useProviders,
  type ProviderRecord,
} from './providers';

const record = (id: string, label: string): ProviderRecord => ({
  id,
  providerId: 'groq',
  label,
  baseUrl: 'https://api.groq.com/openai/v1',
  model: 'whisper-large-v3',
  models: ['whisper-large-v3'],
  enabled: true,
  hasApiKey: true,
  createdAt: 1,
  status: 'ok',
});

/** Another window stored these records; this one reloads, as on the change event. */
function reloadWith(records: ProviderRecord[]) {
  localStorage.setItem(PROVIDERS_KEY, JSON.stringify({ state: { providers: records }, version: 0 }));
  act(() => providersStore.reload());
}

const renders: Record<string, number> = {};

function Card({ id }: { id: string }) {
  const { label, status } = useProviders((state) => state.getProvider(id)!);
  const { balanceRefreshing } = useBalanceQuery(id);
  // Counting the renders is what the test is for.
  // eslint-disable-next-line react-hooks/immutability
  renders[id] = (renders[id] ?? 0) + 1;
  return <p data-testid={id}>{`${label} ${status}${balanceRefreshing ? ' refreshing' : ''}`}</p>;
}

function Cards() {
  const ids = useProviders((state) => state.providers.map((found) => found.id));
  return ids.map((id) => <Card key={id} id={id} />);
}

afterEach(() => localStorage.clear());

describe('components selecting from the stores', () => {
  it('draw again only for the record or query that changed', () => {
    reloadWith([record('a', 'Work'), record('b', 'Home')]);
    const view = mount(<Cards />);
    const before = { ...renders };

    reloadWith([record('a', 'Work'), record('b', 'Personal')]);
    expect(view.get('b').textContent).toBe('Personal ok');
    expect(renders.a).toBe(before.a);
    expect(renders.b).toBe(before.b + 1);

    act(() => balanceQueriesStore.getState().startBalanceRefresh('a'));
    expect(view.get('a').textContent).toBe('Work ok refreshing');
    expect(renders.a).toBe(before.a + 1);
    expect(renders.b).toBe(before.b + 1);

    // A reload that changed nothing draws nothing, and the query runs on.
    reloadWith([record('a', 'Work'), record('b', 'Personal')]);
    expect([renders.a, renders.b]).toEqual([before.a + 1, before.b + 1]);
    expect(view.get('a').textContent).toBe('Work ok refreshing');
    view.unmount();
  });
});
