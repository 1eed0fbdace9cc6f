// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import * as bridge from './index';
import type { Transcript, Unsubscribe } from './index';
import { installFakeHost, type FakeHost } from './testing/fakeHost';

type Subscription = (handler: (payload?: unknown) => void) => Unsubscribe;

const CORE_EVENTS: [string, Subscription, unknown][] = [
  ['hotkey:down', bridge.onHotkeyDown, undefined],
  ['hotkey:up', bridge.onHotkeyUp, undefined],
  ['recording:level', bridge.onRecordingLevel, 0.42],
  ['mic-test:level', bridge.onMicTestLevel, 0.1],
  ['transcription:progress', bridge.onTranscriptionProgress, { line: '[00:00.000] hello' }],
  ['download:progress', bridge.onDownloadProgress, { model: 'tiny.en', downloaded: 10, total: 0 }],
  ['whisper:install-progress', bridge.onWhisperInstallProgress, { stage: 'verify' }],
  ['update:progress', bridge.onUpdateProgress, { downloaded: 5, total: null }],
  ['update:installing', bridge.onUpdateInstalling, undefined],
  ['app:exiting', bridge.onAppExiting, undefined],
  ['paste:failed', bridge.onPasteFailed, 'not pasted'],
  ['paste:copied-only', bridge.onPasteCopiedOnly, 'no keys'],
];

const transcript: Transcript = {
  id: 't1',
  text: 'hello world',
  providerId: 'local',
  model: 'small.en',
  durationMs: 1200,
  timestamp: 1_700_000_000_000,
};

describe('inside the desktop shell', () => {
  let fake: FakeHost;
  afterEach(() => fake.uninstall());

  it.each(CORE_EVENTS)('"%s" reaches its handler until unsubscribed', (event, subscribe, payload) => {
    fake = installFakeHost();
    const handler = vi.fn();
    const unsubscribe = subscribe(handler);

    fake.fire(event, payload ?? null);
    unsubscribe();
    fake.fire(event, payload ?? null);

    expect(handler).toHaveBeenCalledTimes(1);
    // Events without a payload call their handler with no argument at all.
    expect(handler.mock.calls[0]).toEqual(payload === undefined ? [] : [payload]);
    expect(fake.listenerCount(event)).toBe(0);
  });

  it('relays a page event to this window as well, with its payload', async () => {
    fake = installFakeHost();
    const added = vi.fn();
    const settings = vi.fn();
    bridge.onPageEvent('bv:transcript-added', added);
    bridge.onPageEvent('bv:settings-changed', settings);

    await bridge.emitPageEvent('bv:transcript-added', transcript);
    await bridge.emitPageEvent('bv:settings-changed', null);

    expect(added).toHaveBeenCalledWith(transcript);
    expect(settings).toHaveBeenCalledWith(null);
  });

  it('drops a failed page event relay instead of failing the sender', async () => {
    fake = installFakeHost();
    fake.host.emit = () => Promise.reject(new Error('relay failed'));
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await expect(bridge.emitPageEvent('bv:stats-changed', null)).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledOnce();
    warn.mockRestore();
  });
});

describe('outside the desktop shell', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('subscriptions are accepted and their unsubscribe does nothing', () => {
    const subscriptions: Subscription[] = [
      ...CORE_EVENTS.map(([, subscribe]) => subscribe),
      (handler) => bridge.onPageEvent('bv:providers-changed', handler),
    ];
    for (const subscribe of subscriptions) {
      const unsubscribe = subscribe(() => {});
      expect(unsubscribe).toBeTypeOf('function');
      expect(() => unsubscribe()).not.toThrow();
    }
  });

  it('page events go nowhere without failing', async () => {
    await expect(bridge.emitPageEvent('bv:transcript-added', transcript)).resolves.toBeUndefined();
  });

  it('the window is the browser’s: operations resolve, scale is 1, no moves', async () => {
    const win = bridge.currentWindow();
    expect(win.label).toBeNull();
    await Promise.all([
      expect(win.minimize()).resolves.toBeUndefined(),
      expect(win.toggleMaximize()).resolves.toBeUndefined(),
      expect(win.close()).resolves.toBeUndefined(),
      expect(win.startDragging()).resolves.toBeUndefined(),
      expect(win.setShape({ x: 0, y: 0, width: 10, height: 10, radius: 3 })).resolves.toBeUndefined(),
      expect(win.setOpacity(0.3)).resolves.toBeUndefined(),
      expect(win.scaleFactor()).resolves.toBe(1),
    ]);
    expect(() => win.onMoved(() => {})()).not.toThrow();
  });

  it.each([
    ['refuses', { readText: () => Promise.reject(new Error('denied')), writeText: () => Promise.reject(new Error('denied')) }, ''],
    ['has no clipboard', undefined, ''],
    ['answers', { readText: async () => 'copied', writeText: async () => {} }, 'copied'],
  ])('the clipboard falls back to the browser’s, which %s', async (_, clipboard, read) => {
    vi.stubGlobal('navigator', { clipboard });
    await expect(bridge.readClipboardText()).resolves.toBe(read);
    await expect(bridge.writeClipboardText('text')).resolves.toBeUndefined();
  });
});
