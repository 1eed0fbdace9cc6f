// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { Transcript } from '../../../bridge';
import { statsStore } from '../../../stores/stats';
import { stubResizeObserver } from '../../../testing/fields';
import { mount, press, type Mounted } from '../../../testing/mount';
import { InsightsTab } from './InsightsTab';

const NOW = new Date(2026, 5, 15, 12).getTime();
const EMPTY = { history: [], lifetime: { sessions: 0, words: 0, chars: 0, ms: 0, peakWpm: 0, firstAt: null } };

let tab: Mounted;

function transcript(id: string, words: number, day: Date, durationMs = 60_000): Transcript {
  const text = Array.from({ length: words }, (_, i) => `w${i}`).join(' ');
  return { id, text, durationMs, timestamp: day.getTime(), providerId: 'local', model: 'small.en' };
}

/** Four days of 2026 with 40, 21, 10 and 1 words; the lifetime totals are set apart, as they outlive the history. */
function seed() {
  const history = [
    transcript('a', 40, new Date(2026, 5, 15, 9)),
    transcript('b', 21, new Date(2026, 5, 10, 9)),
    transcript('c', 10, new Date(2026, 2, 1, 9)),
    transcript('d', 1, new Date(2026, 0, 5, 9), 0),
  ];
  act(() =>
    statsStore.setState({
      history,
      lifetime: { sessions: 4, words: 72, chars: 500, ms: 240_000, peakWpm: 230, firstAt: history[3].timestamp },
    }),
  );
}

const find = (testId: string) => tab.container.querySelector<HTMLElement>(`[data-testid="${testId}"]`);
const text = (testId: string) => find(testId)?.textContent ?? null;
const days = () => [...tab.container.querySelectorAll<SVGRectElement>('[data-testid="calendar-day"]')];
const levelCounts = () =>
  days().reduce<Record<string, number>>((counts, day) => {
    const level = day.dataset.level!;
    counts[level] = (counts[level] ?? 0) + 1;
    return counts;
  }, {});

function hover(target: Element) {
  act(() => {
    // What a browser sends as the pointer comes over an element.
    target.dispatchEvent(new MouseEvent('mouseover', { bubbles: true, relatedTarget: document.body }));
    target.dispatchEvent(new MouseEvent('mouseenter', { relatedTarget: document.body }));
  });
}

function leave(target: Element) {
  act(() => {
    target.dispatchEvent(new MouseEvent('mouseout', { bubbles: true, relatedTarget: document.body }));
    target.dispatchEvent(new MouseEvent('mouseleave', { relatedTarget: document.body }));
  });
}

beforeEach(() => {
  vi.useFakeTimers({
    toFake: ['setTimeout', 'clearTimeout', 'Date', 'requestAnimationFrame', 'cancelAnimationFrame', 'performance'],
  });
  vi.setSystemTime(NOW);
  stubResizeObserver();
  seed();
  tab = mount(<InsightsTab />);
});

afterEach(() => {
  tab.unmount();
  act(() => statsStore.setState(EMPTY));
  vi.useRealTimers();
  localStorage.clear();
});

describe('Insights tab', () => {
  it('draws the gauges on shared and milestone scales, rising to their values over 900 ms', () => {
    const gauges = ['gauge-average', 'gauge-peak', 'gauge-words'].map((id) => tab.get(id));
    // Average 72 words in 4 minutes; the peak of 230 sets both speed gauges to 240.
    expect(gauges.map((gauge) => [gauge.dataset.value, gauge.dataset.max])).toEqual([
      ['18', '240'],
      ['230', '240'],
      ['72', '100'],
    ]);
    expect(text('gauge-peak-value')).toBe('0');
    act(() => {
      vi.advanceTimersByTime(450);
    });
    const halfway = Number(text('gauge-peak-value'));
    // Past half of the way at half the time: the rise slows towards its end.
    expect(halfway).toBeGreaterThan(180);
    expect(halfway).toBeLessThan(230);
    act(() => {
      vi.advanceTimersByTime(500);
    });
    expect(['gauge-average-value', 'gauge-peak-value', 'gauge-words-value'].map(text)).toEqual(['18', '230', '72']);
    expect((tab.get('gauge-words').querySelector('[data-testid="gauge-fill"]') as HTMLElement).style.width).toBe('72%');
  });

  it('shows the four totals', () => {
    const tiles = ['sessions', 'talk-time', 'words-per-session', 'characters'].map((id) => text(`tile-${id}`));
    expect(tiles).toEqual(['4Sessions', '4mTalk time', '18Words / session', '500Characters']);
  });

  it('colours each day of the year by its share of the busiest day', () => {
    expect(days()).toHaveLength(365);
    expect(levelCounts()).toEqual({ '0': 361, '1': 2, '3': 1, '4': 1 });
  });

  it('tells the words, speed and sessions of a pointed day, in English', () => {
    hover(days()[4]);
    expect(text('calendar-tip')).toBe('Monday, Jan 51 words0 wpm1 sessions');
    hover(days()[59]);
    expect(text('calendar-tip')).toBe('Sunday, Mar 110 words10 wpm1 sessions');
  });

  it('steps back a year and not past the current one', () => {
    const next = tab.get('year-next') as HTMLButtonElement;
    expect([text('year'), next.disabled]).toEqual(['2026', true]);
    press(tab.get('year-previous'), 'click');
    expect([text('year'), next.disabled, days().length, levelCounts()]).toEqual(['2025', false, 365, { '0': 365 }]);
  });

  it('clears only on a second click, and forgets the first when the pointer leaves', () => {
    const button = () => tab.get('insights-clear');
    press(button(), 'click');
    expect(button().textContent).toBe('Click to confirm');
    leave(button());
    expect(button().textContent).toBe('Clear insights');
    press(button(), 'click');
    press(button(), 'click');
    expect(statsStore.getState().lifetime.sessions).toBe(0);
    expect(find('insights-clear')).toBeNull();
    expect(levelCounts()).toEqual({ '0': 365 });
  });
});
