import { describe, expect, it, vi } from 'vitest';
import type { ModelDownloadProgress, UpdateInfo } from '../../bridge';
import type { PendingUpdate } from '../app';
import { createUpdateWork, type UpdateCore } from './updateWork';
import { createWhisperWork, type WhisperWorkCore } from './whisperWork';

/** A promise the test settles by hand. */
function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (reason: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function fakeUpdateCore() {
  const checks: ReturnType<typeof deferred<UpdateInfo | null>>[] = [];
  const installs: ReturnType<typeof deferred<void>>[] = [];
  let installing: () => void = () => {};
  const core: UpdateCore = {
    checkForUpdate: () => {
      checks.push(deferred());
      return checks.at(-1)!.promise;
    },
    installUpdate: () => {
      installs.push(deferred());
      return installs.at(-1)!.promise;
    },
    onUpdateInstalling: (handler) => {
      installing = handler;
      return () => {};
    },
  };
  let pending: PendingUpdate | null = null;
  const listeners: ((u: PendingUpdate | null) => void)[] = [];
  const app = {
    pendingUpdate: () => pending,
    setPendingUpdate: (u: PendingUpdate | null) => {
      pending = u;
      listeners.forEach((l) => l(u));
    },
    onPendingUpdate: (l: (u: PendingUpdate | null) => void) => {
      listeners.push(l);
      return () => {};
    },
  };
  return { core, app, checks, installs, installing: () => installing() };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
const update: UpdateInfo = { version: '0.2.0', current_version: '0.1.0', body: 'Faster.' };

describe('the update panel', () => {
  it.each<[string, (f: ReturnType<typeof fakeUpdateCore>) => void, string, PendingUpdate | null]>([
    ['a found update is offered and kept', (f) => f.checks[0].resolve(update), 'available', { version: '0.2.0', body: 'Faster.' }],
    ['null is up to date', (f) => f.checks[0].resolve(null), 'up-to-date', null],
    ['a failure shows its message', (f) => f.checks[0].reject(new Error('HTTP 503')), 'error', null],
  ])('check: %s', async (_, settle, phase, pending) => {
    const f = fakeUpdateCore();
    const work = createUpdateWork(f.core, f.app);
    const done = work.check();
    expect(work.store.getState().phase).toBe('checking');
    void work.check();
    expect(f.checks).toHaveLength(1);
    settle(f);
    await done;
    expect(work.store.getState().phase).toBe(phase);
    expect(f.app.pendingUpdate()).toEqual(pending);
    if (phase === 'error') expect(work.store.getState().error).toBe('HTTP 503');
  });

  it('opens on an update found before, and takes one that arrives while idle', () => {
    const f = fakeUpdateCore();
    f.app.setPendingUpdate({ version: '0.2.0', body: null });
    const work = createUpdateWork(f.core, f.app);
    work.open();
    expect(work.store.getState()).toMatchObject({ phase: 'available', shown: { version: '0.2.0' } });
    work.later();
    expect(work.store.getState().phase).toBe('idle');
    f.app.setPendingUpdate({ version: '0.3.0', body: null });
    expect(work.store.getState()).toMatchObject({ phase: 'available', shown: { version: '0.3.0' } });
  });

  it('restarts only once the installer has arrived; an answer means nothing was installed', async () => {
    const f = fakeUpdateCore();
    const work = createUpdateWork(f.core, f.app);
    f.app.setPendingUpdate({ version: '0.2.0', body: null });
    work.open();

    let installing = work.install();
    expect(work.store.getState().phase).toBe('installing');
    f.installs[0].resolve();
    await installing;
    expect(work.store.getState().phase).toBe('up-to-date');
    expect(f.app.pendingUpdate()).toBeNull();

    installing = work.install();
    f.installing();
    expect(work.store.getState().phase).toBe('restarting');
    f.installs[1].reject('signature mismatch');
    await installing;
    expect(work.store.getState()).toMatchObject({ phase: 'error', error: 'signature mismatch' });
  });
});

function fakeWhisperCore(onDisk: string[] = []) {
  let progress: (p: ModelDownloadProgress) => void = () => {};
  const downloads = new Map<string, ReturnType<typeof deferred<void>>>();
  const core: WhisperWorkCore = {
    installWhisperBinary: vi.fn(() => new Promise<string>(() => {})),
    downloadWhisperModel: vi.fn((model: string) => {
      downloads.set(model, deferred());
      return downloads.get(model)!.promise;
    }),
    cancelWhisperModelDownload: vi.fn(async (model: string) => {
      downloads.get(model)?.reject(new Error('download cancelled'));
    }),
    listWhisperModels: vi.fn(async () => [...onDisk]),
    onWhisperInstallProgress: () => () => {},
    onDownloadProgress: (handler) => {
      progress = handler;
      return () => {};
    },
  };
  return { core, downloads, onDisk, progress: (p: ModelDownloadProgress) => progress(p) };
}

describe('model downloads', () => {
  it('know the models on disk, follow progress, and never start a download twice', async () => {
    const f = fakeWhisperCore(['tiny.en']);
    const work = createWhisperWork(f.core);
    await work.refreshInstalled();
    expect(work.store.getState().installedModels).toEqual(['tiny.en']);

    const done = work.download('small.en');
    void work.download('small.en');
    expect(f.core.downloadWhisperModel).toHaveBeenCalledTimes(1);
    expect(work.store.getState().downloads).toEqual({ 'small.en': { downloaded: 0, total: 1 } });
    f.progress({ model: 'small.en', downloaded: 5, total: 0 });
    expect(work.store.getState().downloads['small.en']).toEqual({ downloaded: 5, total: 0 });
    f.progress({ model: 'other', downloaded: 5, total: 10 });
    expect(Object.keys(work.store.getState().downloads)).toEqual(['small.en']);

    f.onDisk.push('small.en');
    f.downloads.get('small.en')!.resolve();
    await done;
    expect(work.store.getState()).toMatchObject({ installedModels: ['tiny.en', 'small.en'], downloads: {} });
  });

  it('keep a failed download\'s message until the next try', async () => {
    const f = fakeWhisperCore();
    const work = createWhisperWork(f.core);
    const done = work.download('base.en');
    f.downloads.get('base.en')!.reject(new Error('Download request failed with status: 404'));
    await done;
    expect(work.store.getState().downloadErrors).toEqual({ 'base.en': 'Download request failed with status: 404' });
    void work.download('base.en');
    await flush();
    expect(work.store.getState().downloadErrors).toEqual({});
  });

  it('end a cancelled download without an error, and cancel only what runs', async () => {
    const f = fakeWhisperCore();
    const work = createWhisperWork(f.core);
    await work.cancel('base.en');
    expect(f.core.cancelWhisperModelDownload).not.toHaveBeenCalled();
    const done = work.download('base.en');
    await work.cancel('base.en');
    await done;
    expect(f.core.cancelWhisperModelDownload).toHaveBeenCalledWith('base.en');
    expect(work.store.getState()).toMatchObject({ downloads: {}, downloadErrors: {}, installedModels: [] });
  });
});
