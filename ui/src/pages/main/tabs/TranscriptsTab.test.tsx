// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Transcript } from '../../../bridge';
import { installFakeHost, type FakeHost } from '../../../bridge/testing/fakeHost';
import { INITIAL_APP_FIELDS, appStore } from '../../../stores/app';
import { mount, press, type Mounted } from '../../../testing/mount';
import { TranscriptsTab } from './TranscriptsTab';

const NOW = new Date(2026, 2, 18, 12, 0, 0).getTime();

let fake: FakeHost;
let tab: Mounted;

const transcript = (id: string, text: string): Transcript => ({
  id,
  text,
  providerId: 'local',
  model: 'small.en',
  durationMs: 1000,
  timestamp: NOW - 3 * 60_000,
});

const HISTORY = [
  transcript('a', 'Hello World\nsecond line'),
  transcript('b', 'hello there'),
  transcript('c', 'Goodbye <script>alert(1)</script>'),
];

function open(history: Transcript[]) {
  act(() => appStore.setState({ recentTranscripts: history }));
  tab = mount(<TranscriptsTab />);
}

/** Types into a React-controlled field the way the browser reports it. */
function type(input: HTMLInputElement, value: string) {
  act(() => {
    Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!.call(input, value);
    input.dispatchEvent(new Event('input', { bubbles: true }));
  });
}

const search = () => tab.get('transcripts-search') as HTMLInputElement;
const cards = () => [...tab.container.querySelectorAll<HTMLElement>('[data-testid="transcript-card"]')];
const texts = () => cards().map((card) => card.querySelector('[data-testid="transcript-text"]')!.textContent);
const empty = () => tab.container.querySelector('[data-testid="transcripts-empty"]')?.textContent ?? null;

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date', 'setInterval', 'clearInterval', 'setTimeout', 'clearTimeout'] });
  vi.setSystemTime(NOW);
  fake = installFakeHost();
});

afterEach(() => {
  tab.unmount();
  fake.uninstall();
  act(() => appStore.setState({ ...INITIAL_APP_FIELDS }));
  vi.useRealTimers();
});

describe('Transcripts tab', () => {
  it('shows every transcript whole, as text, with its words and age', () => {
    open(HISTORY);
    expect(texts()).toEqual(HISTORY.map((t) => t.text));
    expect(cards()[0].querySelector('[data-testid="transcript-words"]')!.textContent).toBe('4 words');
    expect(cards()[0].querySelector('time')!.textContent).toBe('3m ago');
    expect(tab.container.querySelector('script')).toBeNull();
    expect(empty()).toBeNull();
  });

  it.each([
    ['  HELLO ', ['Hello World\nsecond line', 'hello there'], null],
    ['o t', ['hello there'], null],
    ['   ', HISTORY.map((t) => t.text), null],
    ['xyz', [], 'No transcripts match your search.'],
  ])('searching %j keeps the matching ones', (query, shown, message) => {
    open(HISTORY);
    type(search(), query);
    expect([texts(), empty()]).toEqual([shown, message]);
  });

  it('has nothing to search while the history is empty', () => {
    open([]);
    expect(search().disabled).toBe(true);
    expect((tab.get('transcripts-clear') as HTMLButtonElement).disabled).toBe(true);
    expect(empty()).toBe('No transcripts yetRecorded transcripts will appear here.');
  });

  it('copies one with a flash of "Copied!", removes one, clears all', async () => {
    const clipboard = vi.fn(async (_text: string) => {});
    fake.host.clipboard.writeText = clipboard;
    open(HISTORY);
    const copyOf = (i: number) => cards()[i].querySelector('[data-testid="transcript-copy"]')!;

    await act(async () => press(copyOf(1), 'click'));
    expect(clipboard.mock.calls).toEqual([['hello there']]);
    expect([copyOf(0).textContent, copyOf(1).textContent]).toEqual(['Copy', 'Copied!']);
    act(() => void vi.advanceTimersByTime(1_500));
    expect(copyOf(1).textContent).toBe('Copy');

    press(cards()[0].querySelector('[data-testid="transcript-remove"]')!, 'click');
    expect(texts()).toEqual(HISTORY.slice(1).map((t) => t.text));

    type(search(), 'hello');
    press(tab.get('transcripts-clear'), 'click');
    expect([texts(), search().value, search().disabled]).toEqual([[], '', true]);
    expect(empty()).toBe('No transcripts yetRecorded transcripts will appear here.');
  });
});
