import { describe, expect, it, vi } from 'vitest';
import type { DataFile } from '../../bridge';
import { PROVIDERS_EVENT, PROVIDERS_KEY, createProvidersStore } from '../providers';
import { memoryRelay } from './changeChannel';
import { followOwnedFile, type FileWrittenChannel } from './followFile';
import { ownerStorage } from './ownerStorage';
import { memoryOrigin } from './pageStorage';
import type { WindowKind } from './windowKind';

function writtenRelay() {
  const handlers = new Set<(file: DataFile) => void>();
  const channel: FileWrittenChannel = {
    announce: (file) => handlers.forEach((handler) => handler(file)),
    listen: (handler) => (handlers.add(handler), () => handlers.delete(handler)),
  };
  return channel;
}

function twoWindows() {
  const origin = memoryOrigin();
  const relay = memoryRelay();
  const written = writtenRelay();
  const open = (windowKind: WindowKind) => {
    const storage = ownerStorage(origin.window(), () => windowKind === 'main');
    const store = createProvidersStore(storage);
    const mirror = { syncFromFile: vi.fn(async () => {}) };
    const follow = followOwnedFile(store, mirror, {
      file: 'providers',
      key: PROVIDERS_KEY,
      event: PROVIDERS_EVENT,
      storage,
      channel: relay.window(),
      written,
      windowKind,
      pageFields: true,
    });
    return { store, mirror, follow };
  };
  return { main: open('main'), pill: open('pill'), relay, written, origin };
}

const record = { providerId: 'groq', label: 'Groq', baseUrl: '', model: 'm', models: ['m'], enabled: true, hasApiKey: true };

describe('a store whose data file the main window owns', () => {
  it('reaches the pill through local storage for its own fields, and the pill reads the file after each write', async () => {
    const { main, pill, relay } = twoWindows();
    main.store.getState().addProvider(record);
    await relay.settled();
    expect(pill.store.getState().providers).toEqual(main.store.getState().providers);
    expect(pill.mirror.syncFromFile).not.toHaveBeenCalled();

    main.follow.announceWrite();
    expect(pill.mirror.syncFromFile).toHaveBeenCalledTimes(1);
    expect(main.mirror.syncFromFile).not.toHaveBeenCalled();
  });

  it('is never reloaded in the main window, and never written to local storage by the pill', async () => {
    const { main, pill, relay, origin } = twoWindows();
    main.store.getState().addProvider(record);
    await relay.settled();
    const stored = origin.entries.get(PROVIDERS_KEY);

    // A stale copy in storage does not replace the main window's list.
    origin.entries.set(PROVIDERS_KEY, JSON.stringify({ state: { providers: [] }, version: 0 }));
    relay.window().emit(PROVIDERS_EVENT);
    await relay.settled();
    expect(main.store.getState().providers).toHaveLength(1);

    origin.entries.set(PROVIDERS_KEY, stored!);
    pill.store.setState({ providers: [] });
    expect(origin.entries.get(PROVIDERS_KEY)).toBe(stored);
  });
});
