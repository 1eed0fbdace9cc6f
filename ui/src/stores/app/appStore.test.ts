import { describe, expect, it, vi } from 'vitest';
import type { Transcript } from '../../bridge';
import {
  INITIAL_APP_FIELDS,
  MAX_RECORDING_LEVELS,
  MAX_TRANSCRIPTS,
  createAppStore,
  followBlockedDictations,
  followRecordingLevels,
} from './appStore';
import type { TranscriptChannel } from './transcriptChannel';

function transcript(id: string, text = `text ${id}`): Transcript {
  return { id, text, providerId: 'local', model: 'small.en', durationMs: 1000, timestamp: 1_700_000_000_000 };
}

/**
 * The core's relay between windows in memory: every announcement reaches
 * every window, the sender included, after the sender's call has returned.
 */
function relay() {
  const listeners = new Set<(payload: unknown) => void>();
  const announced: Transcript[] = [];
  let pending = Promise.resolve();
  const channel: TranscriptChannel = {
    announce(t) {
      announced.push(t);
      const copy = structuredClone(t);
      pending = pending.then(() => [...listeners].forEach((listener) => listener(copy)));
    },
    listen(handler) {
      listeners.add(handler);
      return () => listeners.delete(handler);
    },
  };
  return { channel, announced, listeners, delivered: () => pending, deliver: (payload: unknown) => [...listeners].forEach((l) => l(payload)) };
}

function twoWindows() {
  const core = relay();
  const main = createAppStore(core.channel);
  const pill = createAppStore(core.channel);
  main.followOtherWindows();
  pill.followOtherWindows();
  return { core, main, pill };
}

const ids = (store: ReturnType<typeof createAppStore>) => store.getState().recentTranscripts.map((t) => t.id);

describe('app state', () => {
  it('starts idle, with nothing recorded and the main screen shown', () => {
    const store = createAppStore(relay().channel);
    expect(store.getState()).toMatchObject(INITIAL_APP_FIELDS);
  });

  it('keeps the last 64 levels, oldest first', () => {
    const store = createAppStore(relay().channel);
    for (let i = 1; i <= 70; i++) store.getState().pushRecordingLevel(i / 100);
    const levels = store.getState().recordingLevels;
    expect(levels).toHaveLength(MAX_RECORDING_LEVELS);
    expect([levels[0], levels.at(-1)]).toEqual([0.07, 0.7]);
  });

  it('takes the core levels that are numbers', () => {
    const store = createAppStore(relay().channel);
    let send: (level: number) => void = () => {};
    followRecordingLevels(store, (handler) => ((send = handler), () => {}));
    for (const level of [0.25, Number.NaN, 'loud' as unknown as number, 0.5]) send(level);
    expect(store.getState().recordingLevels).toEqual([0.25, 0.5]);
  });
});

describe('transcript history across windows', () => {
  it('puts the newest first and lets the 51st push the oldest out', () => {
    const store = createAppStore(relay().channel);
    for (let i = 1; i <= MAX_TRANSCRIPTS + 1; i++) store.getState().addTranscript(transcript(String(i)));
    const kept = ids(store);
    expect(kept).toHaveLength(MAX_TRANSCRIPTS);
    expect([kept[0], kept.at(-1)]).toEqual(['51', '2']);
  });

  it('reaches the other window once and is never announced again', async () => {
    const { core, main, pill } = twoWindows();
    pill.getState().addTranscript(transcript('a'));
    await core.delivered();

    expect(ids(main)).toEqual(['a']);
    expect(ids(pill)).toEqual(['a']);
    expect(core.announced.map((t) => t.id)).toEqual(['a']);
  });

  it('ignores an arriving transcript whose id is already here', async () => {
    const { core, main } = twoWindows();
    main.getState().addTranscript(transcript('a', 'mine'));
    await core.delivered();
    core.deliver(transcript('a', 'theirs'));

    expect(main.getState().recentTranscripts.map((t) => t.text)).toEqual(['mine']);
    expect(core.announced).toHaveLength(1);
  });

  it('removes and clears in one window only', async () => {
    const { core, main, pill } = twoWindows();
    pill.getState().addTranscript(transcript('a'));
    pill.getState().addTranscript(transcript('b'));
    await core.delivered();

    main.getState().removeTranscript('a');
    pill.getState().clearTranscripts();
    expect(ids(main)).toEqual(['b']);
    expect(ids(pill)).toEqual([]);
  });

  it('drops an event that does not carry a transcript', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const core = relay();
    const main = createAppStore(core.channel);
    main.followOtherWindows();
    core.deliver({ id: 7, text: '<b>x</b>' });
    core.deliver(null);
    expect(ids(main)).toEqual([]);
    expect(warn).toHaveBeenCalledTimes(2);
    warn.mockRestore();
  });

  it('listens once however often it is asked to follow', () => {
    const core = relay();
    const store = createAppStore(core.channel);
    store.followOtherWindows();
    const stop = store.followOtherWindows();
    expect(core.listeners.size).toBe(1);
    stop();
    expect(core.listeners.size).toBe(0);
  });
});

describe('what blocks dictation, as another window says it', () => {
  it.each<[string, unknown, unknown]>([
    ['no engine', { reason: 'no-engine' }, { reason: 'no-engine' }],
    ['a missing model, by name', { reason: 'no-model', model: 'base.en' }, { reason: 'no-model', model: 'base.en' }],
    ['a missing key, by label', { reason: 'no-key', label: 'Groq', extra: 1 }, { reason: 'no-key', label: 'Groq' }],
    ['nothing any more', null, null],
    ['a model without its name: nothing', { reason: 'no-model' }, null],
    ['an unknown reason: nothing', { reason: 'rm -rf' }, null],
  ])('%s', (_, payload, shown) => {
    const store = createAppStore({ announce: () => {}, listen: () => () => {} });
    store.getState().setBlocked({ reason: 'no-provider' });
    let send: (payload: unknown) => void = () => {};
    followBlockedDictations(store, (handler) => ((send = handler), () => {}));
    send(payload);
    expect(store.getState().blocked).toEqual(shown);
  });
});
