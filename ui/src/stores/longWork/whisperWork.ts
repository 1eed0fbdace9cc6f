import { createStore, type StoreApi } from 'zustand/vanilla';
import type { ModelDownloadProgress, Unsubscribe, WhisperInstallProgress } from '../../bridge';
import { failureText, reportSwallowed } from '../../report';

// The local engine's long work: installing the executable and downloading
// models. It lives at page level, not in the tab, so that leaving the tab
// and coming back shows the work still running and never starts it twice.

export interface DownloadProgress {
  downloaded: number;
  /** 0 when the server announced no length. */
  total: number;
}

export interface WhisperWorkState {
  installing: boolean;
  /** The latest progress event of the running installation. */
  installProgress: WhisperInstallProgress | null;
  installError: string | null;
  /** Names of the models whose files are on disk, as the core last said or a download finished. */
  installedModels: readonly string[];
  /** The core has answered which models are on disk at least once. */
  installedKnown: boolean;
  /** The models downloading now, with their latest progress. */
  downloads: Readonly<Record<string, DownloadProgress>>;
  /** The message of each model's last failed download. */
  downloadErrors: Readonly<Record<string, string>>;
}

/** What the work needs from the core; the bridge in the page, fakes in tests. */
export interface WhisperWorkCore {
  installWhisperBinary(): Promise<string>;
  downloadWhisperModel(model: string): Promise<void>;
  cancelWhisperModelDownload(model: string): Promise<void>;
  listWhisperModels(): Promise<string[]>;
  onWhisperInstallProgress(handler: (progress: WhisperInstallProgress) => void): Unsubscribe;
  onDownloadProgress(handler: (progress: ModelDownloadProgress) => void): Unsubscribe;
}

export interface WhisperWork {
  store: StoreApi<WhisperWorkState>;
  /** Installs the executable unless an installation runs; gives its path, or null when it failed or ran already. */
  install(): Promise<string | null>;
  /** Downloads the model unless it is downloading already. */
  download(model: string): Promise<void>;
  /** Stops the model's download; it ends without an error and leaves no file. */
  cancel(model: string): Promise<void>;
  /** Asks the core which model files are on disk. */
  refreshInstalled(): Promise<void>;
}

export const INITIAL_WHISPER_WORK: Readonly<WhisperWorkState> = Object.freeze({
  installing: false,
  installProgress: null,
  installError: null,
  installedModels: [],
  installedKnown: false,
  downloads: {},
  downloadErrors: {},
});

function without<T>(record: Readonly<Record<string, T>>, key: string): Record<string, T> {
  const { [key]: _gone, ...rest } = record;
  return rest;
}

export function createWhisperWork(core: WhisperWorkCore): WhisperWork {
  const store = createStore<WhisperWorkState>()(() => ({ ...INITIAL_WHISPER_WORK }));
  const { getState: get, setState: set } = store;

  const markInstalled = (model: string) => {
    const { installedModels, downloads } = get();
    set({
      installedModels: installedModels.includes(model) ? installedModels : [...installedModels, model],
      downloads: without(downloads, model),
    });
  };

  // Downloads the user stopped: their failure is what was asked for, not an error.
  const cancelled = new Set<string>();

  let following = false;
  const follow = () => {
    if (following) return;
    following = true;
    core.onWhisperInstallProgress((progress) => {
      if (get().installing) set({ installProgress: progress });
    });
    core.onDownloadProgress((progress) => {
      const { model, downloaded, total } = progress ?? ({} as ModelDownloadProgress);
      if (typeof model !== 'string' || !(model in get().downloads)) return;
      if (total > 0 && downloaded >= total) markInstalled(model);
      else set({ downloads: { ...get().downloads, [model]: { downloaded, total } } });
    });
  };

  const refreshInstalled = async () => {
    follow();
    try {
      const names = await core.listWhisperModels();
      if (Array.isArray(names))
        set({ installedModels: names.filter((name) => typeof name === 'string'), installedKnown: true });
    } catch (failure) {
      reportSwallowed('list whisper models', failure);
    }
  };

  return {
    store,
    refreshInstalled,
    async install() {
      follow();
      if (get().installing) return null;
      set({ installing: true, installProgress: null, installError: null });
      try {
        return await core.installWhisperBinary();
      } catch (failure) {
        set({ installError: failureText(failure) });
        return null;
      } finally {
        set({ installing: false, installProgress: null });
      }
    },
    async download(model) {
      follow();
      if (model in get().downloads) return;
      set({
        downloads: { ...get().downloads, [model]: { downloaded: 0, total: 1 } },
        downloadErrors: without(get().downloadErrors, model),
      });
      try {
        await core.downloadWhisperModel(model);
        markInstalled(model);
      } catch (failure) {
        if (!cancelled.has(model)) set({ downloadErrors: { ...get().downloadErrors, [model]: failureText(failure) } });
      } finally {
        cancelled.delete(model);
        set({ downloads: without(get().downloads, model) });
      }
      await refreshInstalled();
    },
    async cancel(model) {
      if (!(model in get().downloads)) return;
      cancelled.add(model);
      try {
        await core.cancelWhisperModelDownload(model);
      } catch (failure) {
        cancelled.delete(model);
        reportSwallowed('cancel model download', failure);
      }
    },
  };
}
