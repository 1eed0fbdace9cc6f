// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { BalanceResult, ConnectionTestResult } from '../../../bridge';
import { installFakeHost, type FakeHost } from '../../../bridge/testing/fakeHost';
import { providersStore, type ProviderRecord } from '../../../stores/providers';
import { SETTINGS_DEFAULTS, settingsStore } from '../../../stores/settings';
import { mount, press, type Mounted } from '../../../testing/mount';
import { ProvidersTab } from './ProvidersTab';

const KEY = 'sk-or-v1-0123456789abcdef';
const OPENROUTER_ROOT = 'https://openrouter.ai/api/v1';

// The core as the tab meets it: a credential store, and the answers the
// connection test and the balance query give.
let secrets: Map<string, string>;
let saveFailure: string | null;
let recordsWhenKeySaved: number[];
let testAnswer: ConnectionTestResult;
let balanceAnswer: BalanceResult;
let fake: FakeHost;
let tab: Mounted;

function reply(command: string, args: Record<string, unknown> | undefined) {
  const key = String(args?.key);
  switch (command) {
    case 'save_secret':
      if (saveFailure) return Promise.reject(new Error(saveFailure));
      recordsWhenKeySaved.push(providersStore.getState().providers.length);
      secrets.set(key, String(args?.value));
      return null;
    case 'get_secret':
      return secrets.get(key) ?? null;
    case 'delete_secret':
      secrets.delete(key);
      return null;
    case 'test_provider_connection':
      return testAnswer;
    case 'fetch_provider_balance':
      return balanceAnswer;
    default:
      return null;
  }
}

function record(fields: Partial<ProviderRecord>): ProviderRecord {
  return {
    id: 'r1',
    providerId: 'openrouter',
    label: 'Work',
    baseUrl: OPENROUTER_ROOT,
    model: 'openai/whisper-large-v3',
    models: ['openai/whisper-large-v3'],
    enabled: true,
    hasApiKey: true,
    createdAt: 1,
    status: 'ok',
    ...fields,
  };
}

function open(records: ProviderRecord[] = [], activeProviderId = '') {
  act(() => {
    providersStore.setState({ providers: records });
    settingsStore.setState({ activeProviderId });
  });
  tab = mount(<ProvidersTab />);
}

/** Lets the fake core's answers and the stores' updates run through. */
async function settle() {
  for (let i = 0; i < 5; i++) {
    await act(async () => {
      await new Promise((resolve) => setTimeout(resolve, 0));
    });
  }
}

function type(testId: string, value: string) {
  const input = tab.get(testId) as HTMLInputElement;
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

const click = (testId: string) => press(tab.get(testId), 'click');
const text = (testId: string) => tab.container.querySelector(`[data-testid="${testId}"]`)?.textContent ?? null;
const exists = (testId: string) => tab.container.querySelector(`[data-testid="${testId}"]`) !== null;
const calls = (command: string) => fake.invocations.filter((call) => call.command === command);
const providers = () => providersStore.getState().providers;
const activeId = () => settingsStore.getState().activeProviderId;

function startAdding(providerId: string) {
  click('providers-add');
  click(`provider-pick-${providerId}`);
}

beforeEach(() => {
  secrets = new Map();
  saveFailure = null;
  recordsWhenKeySaved = [];
  testAnswer = { ok: true };
  balanceAnswer = { supported: true, raw: 4.2, max: 10, unit: 'usd' };
  fake = installFakeHost({ reply });
});

afterEach(() => {
  tab.unmount();
  fake.uninstall();
  act(() => {
    providersStore.setState({ providers: [] });
    settingsStore.setState({ ...SETTINGS_DEFAULTS });
  });
});

describe('adding an account', () => {
  it('stores the key first, adds the record, makes it active and tests it', async () => {
    open();
    expect(text('providers-empty')).toContain('No providers yet');
    startAdding('openrouter');
    expect((tab.get('provider-form-label') as HTMLInputElement).value).toBe('OpenRouter');
    expect((tab.get('provider-form-url') as HTMLInputElement).value).toBe(OPENROUTER_ROOT);
    expect((tab.get('provider-form-save') as HTMLButtonElement).disabled).toBe(true);
    type('provider-form-key', `  ${KEY} `);
    click('provider-form-save');
    await settle();

    const [added] = providers();
    expect(calls('save_secret').map((call) => call.args)).toEqual([{ key: `provider:${added.id}`, value: KEY }]);
    expect(recordsWhenKeySaved).toEqual([0]);
    expect(added).toMatchObject({
      label: 'OpenRouter',
      baseUrl: OPENROUTER_ROOT,
      model: 'openai/whisper-large-v3',
      hasApiKey: true,
      status: 'ok',
      balance: { raw: 4.2, max: 10, unit: 'usd' },
    });
    expect(activeId()).toBe(added.id);
    expect(calls('test_provider_connection').map((call) => call.args)).toEqual([
      { providerId: 'openrouter', apiKey: KEY, baseUrl: OPENROUTER_ROOT },
    ]);
    expect(exists('provider-form')).toBe(false);
    expect(text('provider-status')).toBe('$4.20 / $10');
    expect(text('provider-balance')).toBe('$4.20 left of $10.00 limit');
    expect(text('provider-key')).toBe(`sk-o${'•'.repeat(17)}cdef`);
    expect(text('provider-active')).toBe('Active');
  });

  it('adds nothing when the credential store refuses the key, and keeps what was typed', async () => {
    saveFailure = 'Cannot create an item in a locked collection';
    open([record({ id: 'kept' })], 'kept');
    startAdding('groq');
    type('provider-form-label', 'Fast one');
    type('provider-form-key', 'gsk_0123456789abcdef0123');
    click('provider-form-save');
    await settle();

    expect(text('provider-form-error')).toBe('Cannot create an item in a locked collection');
    expect(providers().map((kept) => kept.id)).toEqual(['kept']);
    expect(activeId()).toBe('kept');
    expect((tab.get('provider-form-label') as HTMLInputElement).value).toBe('Fast one');
    expect((tab.get('provider-form-key') as HTMLInputElement).value).toBe('gsk_0123456789abcdef0123');

    saveFailure = null;
    click('provider-form-save');
    await settle();
    expect(providers().map((kept) => kept.label)).toEqual(['Work', 'Fast one']);
    expect(activeId()).toBe('kept');
  });

  it('asks a custom service for its address and model, and warns of plain http to another machine', async () => {
    open();
    startAdding('custom');
    type('provider-form-key', 'local-key-0123456789');
    expect((tab.get('provider-form-save') as HTMLButtonElement).disabled).toBe(true);
    type('provider-form-url', 'http://192.168.1.20:8000/v1');
    expect(text('provider-form-unencrypted')).toContain('unencrypted');
    expect((tab.get('provider-form-save') as HTMLButtonElement).disabled).toBe(true);
    type('provider-form-model', 'whisper-large-v3');
    click('provider-form-save');
    await settle();
    expect(providers()[0]).toMatchObject({
      providerId: 'custom',
      baseUrl: 'http://192.168.1.20:8000/v1',
      model: 'whisper-large-v3',
      models: ['whisper-large-v3'],
    });
  });
});

describe('a connection test', () => {
  it("shows the core's reason under Failed", async () => {
    secrets.set('provider:r1', KEY);
    testAnswer = { ok: false, error: 'Rate limited — key works but throttled' };
    open([record({ status: 'untested', balance: { raw: 1, unit: 'usd', fetchedAt: 5 } })]);
    click('provider-toggle');
    click('provider-test');
    await settle();
    expect(text('provider-status')).toBe('Failed');
    expect(text('provider-failure')).toBe('Rate limited — key works but throttled');
    expect(calls('fetch_provider_balance')).toHaveLength(0);
  });

  it('fails at once without a stored key', async () => {
    open([record({ status: 'untested', hasApiKey: true })]);
    click('provider-toggle');
    click('provider-test');
    await settle();
    expect(providers()[0].status).toBe('fail');
    expect(calls('test_provider_connection')).toHaveLength(0);
  });
});

describe('editing an account', () => {
  it('forgets the last test and balance when the address changes, and keeps the key when none is typed', async () => {
    open([record({ balance: { raw: 1, unit: 'usd', fetchedAt: 5 } })]);
    click('provider-toggle');
    click('provider-edit');
    expect((tab.get('provider-form-key') as HTMLInputElement).placeholder).toBe('•••••••• saved — leave blank to keep');
    type('provider-form-label', 'Home');
    type('provider-form-url', 'http://127.0.0.1:9000/api/v1');
    click('provider-form-save');
    await settle();
    expect(providers()[0]).toMatchObject({ label: 'Home', baseUrl: 'http://127.0.0.1:9000/api/v1', status: 'untested' });
    expect(providers()[0].balance).toBeUndefined();
    expect(calls('save_secret')).toHaveLength(0);
  });

  it('stores an empty address for a service whose address is fixed, and tests a new key', async () => {
    open([record({ providerId: 'groq', baseUrl: 'https://api.groq.com/openai/v1', hasApiKey: false, status: 'untested' })]);
    click('provider-toggle');
    click('provider-edit');
    expect(exists('provider-form-url')).toBe(false);
    type('provider-form-key', 'gsk_new');
    click('provider-form-save');
    await settle();
    expect(providers()[0]).toMatchObject({ baseUrl: '', hasApiKey: true, status: 'ok' });
    expect(calls('test_provider_connection').map((call) => call.args)).toEqual([
      { providerId: 'groq', apiKey: 'gsk_new', baseUrl: null },
    ]);
  });
});

describe('removing an account', () => {
  const dialog = () => document.querySelector('[data-testid="provider-remove-dialog"]');

  it('asks first, then deletes the record and its key, leaving none active', async () => {
    secrets.set('provider:r1', KEY);
    open([record({}), record({ id: 'r2', label: 'Other' })], 'r1');
    click('provider-toggle');
    click('provider-remove');
    expect(dialog()?.textContent).toContain('Remove Work?');
    press(document.querySelector('[data-testid="provider-remove-cancel"]')!, 'click');
    expect(dialog()).toBeNull();
    expect(providers()).toHaveLength(2);

    click('provider-remove');
    press(document.querySelector('[data-testid="provider-remove-confirm"]')!, 'click');
    await settle();
    expect(providers().map((kept) => kept.id)).toEqual(['r2']);
    expect(secrets.has('provider:r1')).toBe(false);
    expect(calls('delete_secret').map((call) => call.args)).toEqual([{ key: 'provider:r1' }]);
    expect(activeId()).toBe('');
  });

  it('lists records of unknown services apart, so they can be removed', async () => {
    open([record({ id: 'odd', providerId: 'whisperhost', label: 'Old server' })], 'odd');
    expect(exists('provider-card')).toBe(false);
    expect(text('provider-unknown-row')).toContain('Old server');
    click('provider-unknown-remove');
    press(document.querySelector('[data-testid="provider-remove-confirm"]')!, 'click');
    await settle();
    expect(providers()).toEqual([]);
    expect(activeId()).toBe('');
  });
});

describe('the model manager', () => {
  it('adds with Enter and from the common chips, switches the model and never removes the last one', async () => {
    open([record({})]);
    click('provider-toggle');
    await settle();
    const removeButtons = () =>
      [...tab.container.querySelectorAll<HTMLButtonElement>('[data-testid="provider-model"] button[aria-label="Remove model"]')];
    expect(removeButtons().map((button) => button.disabled)).toEqual([true]);

    type('provider-model-input', ' my/model ');
    act(() => {
      tab.get('provider-model-input').dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
    });
    press(tab.container.querySelector('[data-testid="provider-model-chip"]')!, 'click');
    expect(providers()[0].models).toEqual(['openai/whisper-large-v3', 'my/model', 'openai/gpt-4o-transcribe']);

    press(tab.container.querySelectorAll('[data-testid="provider-model-choice"]')[1], 'click');
    expect(providers()[0].model).toBe('my/model');
    press(removeButtons()[1], 'click');
    expect(providers()[0].model).toBe('openai/whisper-large-v3');
  });
});
