import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Transcript } from '../../../bridge';
import type { RecordingState } from '../../../stores/app/appStore';
import type { ProviderChoice } from '../../../dictation/deps';
import {
  formatElapsed,
  filterTranscripts,
  homeModeCaption,
  hotkeyKeyCaps,
  meterBarHeightPx,
  meterLevels,
  meterOpacity,
  relativeTime,
  stateWordKey,
  statusBarError,
  statusModeLabel,
  wordCount,
} from './index';

describe('relative time', () => {
  // A Wednesday noon, local time, so the table reads the same in every time zone.
  const NOW = new Date(2026, 2, 18, 12, 0, 0).getTime();
  const ago = (ms: number) => NOW - ms;
  const at = (day: number, hours: number, minutes = 0) => new Date(2026, 2, day, hours, minutes).getTime();

  it.each([
    ['a clock that ran ahead', NOW + 5_000, { key: 'time.justNow' }],
    ['44.9 s', ago(44_900), { key: 'time.justNow' }],
    ['45 s', ago(45_000), { key: 'time.minAgo', vars: { n: 1 } }],
    ['90 s', ago(90_000), { key: 'time.minAgo', vars: { n: 2 } }],
    ['59 min 29 s', ago(3_569_000), { key: 'time.minAgo', vars: { n: 59 } }],
    ['59 min 30 s', ago(3_570_000), { key: 'time.hrAgo', vars: { n: 1 } }],
    ['just after midnight today', at(18, 0, 0), { key: 'time.hrAgo', vars: { n: 12 } }],
    ['a minute before midnight', at(17, 23, 59), { key: 'time.yesterday' }],
    ['yesterday at midnight', at(17, 0, 0), { key: 'time.yesterday' }],
    ['the day before yesterday', at(16, 23, 59), { text: new Intl.DateTimeFormat('en-US').format(at(16, 23, 59)) }],
  ])('%s', (_age, timestamp, expected) => {
    expect(relativeTime(timestamp, NOW, 'en-US')).toMatchObject(expected);
  });

  it("writes older dates in the locale's own form", () => {
    expect(relativeTime(at(3, 9), NOW, 'de-DE')).toEqual({ kind: 'date', text: '3.3.2026' });
    expect(relativeTime(at(3, 9), NOW, 'en-US')).toEqual({ kind: 'date', text: '3/3/2026' });
  });

  describe('across a daylight-saving change', () => {
    const zone = process.env.TZ;
    beforeAll(() => {
      process.env.TZ = 'Europe/Berlin';
    });
    afterAll(() => {
      process.env.TZ = zone;
      if (zone === undefined) delete process.env.TZ;
    });

    it('calls the day before a 23-hour day "yesterday"', () => {
      // Clocks went forward in the night to 29 March 2026; that day had 23 hours.
      const now = new Date(2026, 2, 30, 10).getTime();
      expect(relativeTime(new Date(2026, 2, 29, 9).getTime(), now)).toEqual({ kind: 'message', key: 'time.yesterday' });
    });
  });
});

describe('level meter', () => {
  it.each([
    ['no levels', [], Array(32).fill(0)],
    ['fewer than 32, drawn on the right', [0.1, 0.2, 0.3], [...Array(29).fill(0), 0.1, 0.2, 0.3]],
    ['more than 32, the newest', Array.from({ length: 40 }, (_, i) => i), Array.from({ length: 32 }, (_, i) => i + 8)],
  ])('%s', (_case, levels, expected) => {
    expect(meterLevels(levels)).toEqual(expected);
  });

  it.each([
    [0, 2],
    [0.0001, 2],
    [0.01, 16.2],
    [0.04, 32.4],
    [0.05, 36],
    [1, 36],
    [-0.5, 2],
    [Number.NaN, 2],
  ])('a level of %s is %s px high', (level, height) => {
    expect(meterBarHeightPx(level)).toBeCloseTo(height, 10);
  });

  it.each([
    ['recording', 1],
    ['idle', 0.35],
    ['transcribing', 0.35],
  ] as const)('while %s the bars have opacity %s', (state, opacity) => {
    expect(meterOpacity(state)).toBe(opacity);
  });
});

describe('status bar', () => {
  it.each([
    ['empty', '', ''],
    ['60 characters', 'x'.repeat(60), 'x'.repeat(60)],
    ['61 characters', 'x'.repeat(61), `${'x'.repeat(59)}…`],
    ['61 emoji, none cut in half', '🎙'.repeat(61), `${'🎙'.repeat(59)}…`],
  ])('error of %s', (_case, error, shown) => {
    expect(statusBarError(error)).toBe(shown);
  });

  it.each([
    ['idle', 'status.idle'],
    ['recording', 'status.listening'],
    ['processing', 'status.processing'],
    ['transcribing', 'status.transcribing'],
    ['error', 'status.error'],
  ] as const)('%s reads %s', (state: RecordingState, key) => {
    expect(stateWordKey(state)).toBe(key);
  });
});

describe('mode labels', () => {
  const catalogue = (id: string) => ({ groq: 'Groq' })[id];
  const record = (patch: Partial<ProviderChoice>): ProviderChoice => ({
    id: 'r1',
    providerId: 'groq',
    label: 'Work',
    baseUrl: '',
    model: 'whisper-large-v3',
    ...patch,
  });
  const local = { mode: 'local', localWhisperModel: 'base.en', activeProviderId: 'r1' } as const;
  const cloud = { ...local, mode: 'cloud' } as const;

  it.each([
    ['local', local, [record({})], { kind: 'local', model: 'base.en' }, { kind: 'local', model: 'base.en' }],
    ['cloud, labelled record', cloud, [record({})], { kind: 'cloud', label: 'Work' }, { kind: 'cloud', label: 'Groq' }],
    ['cloud, unlabelled record', cloud, [record({ label: '' })], { kind: 'cloud', label: 'Groq' }, { kind: 'cloud', label: 'Groq' }],
    ['cloud, service unknown', cloud, [record({ label: '', providerId: 'x' })], { kind: 'cloud', label: null }, { kind: 'cloudNone' }],
    ['cloud, no active record', cloud, [record({ id: 'r2' })], { kind: 'cloud', label: null }, { kind: 'cloudNone' }],
  ])('%s', (_case, settings, providers, status, caption) => {
    expect(statusModeLabel(settings, providers, catalogue)).toEqual(status);
    expect(homeModeCaption(settings, providers, catalogue)).toEqual(caption);
  });
});

describe('elapsed time', () => {
  it.each([
    [0, '00:00'],
    [999, '00:00'],
    [1_000, '00:01'],
    [59_999, '00:59'],
    [60_000, '01:00'],
    [754_000, '12:34'],
    [6_000_000, '100:00'],
    [-5, '00:00'],
  ])('%s ms is %s', (ms, shown) => {
    expect(formatElapsed(ms)).toBe(shown);
  });
});

describe('Transcripts tab', () => {
  it.each([
    ['', 0],
    [' \n\t ', 0],
    ['one', 1],
    [' two  words\n', 2],
    ['a\tb\nc', 3],
  ])('%j has %s words', (text, words) => {
    expect(wordCount(text)).toBe(words);
  });

  const list: Transcript[] = ['Hello World', 'hello there', 'Goodbye'].map((text, i) => ({
    id: String(i),
    text,
    providerId: 'local',
    model: 'small.en',
    durationMs: 0,
    timestamp: 0,
  }));

  it.each([
    ['', ['Hello World', 'hello there', 'Goodbye']],
    ['   ', ['Hello World', 'hello there', 'Goodbye']],
    ['  WORLD ', ['Hello World']],
    ['hello', ['Hello World', 'hello there']],
    ['o t', ['hello there']],
    ['xyz', []],
  ])('search %j', (query, texts) => {
    expect(filterTranscripts(list, query).map((t) => t.text)).toEqual(texts);
  });
});

describe('hotkey key caps', () => {
  it.each([
    ['Ctrl+Shift+Space', ['Ctrl', 'Shift', 'Space']],
    ['Meta+K', ['⌘', 'K']],
    ['Alt+Meta', ['Alt', '⌘']],
    [' Ctrl + + A ', ['Ctrl', 'A']],
    ['Ctrl+Num+', ['Ctrl', 'Num+']],
    ['', []],
  ])('%j', (combo, caps) => {
    expect(hotkeyKeyCaps(combo)).toEqual(caps);
  });
});
