import type { DownloadProgress } from '../../../../stores/longWork';

// The first-run setup card: whether Home shows it, and what its download
// part reads. Shown in local mode while no model is on disk, once the core
// has said so; a model being fetched keeps it up until the file is there.

export interface SetupFacts {
  mode: 'local' | 'cloud';
  installedKnown: boolean;
  installedModels: readonly string[];
  model: string;
  download: DownloadProgress | undefined;
  error: string | undefined;
}

export type SetupView =
  | { show: false }
  | {
      show: true;
      downloading: boolean;
      /** 0 to 1 with a known total; null when the server gave none. */
      progress: number | null;
      received: number;
      error: string | null;
    };

export function setupView(facts: SetupFacts): SetupView {
  if (facts.mode !== 'local' || !facts.installedKnown || facts.installedModels.length > 0) return { show: false };
  const download = facts.download;
  const known = download !== undefined && download.total > 1;
  return {
    show: true,
    downloading: download !== undefined,
    progress: known ? Math.min(1, download.downloaded / download.total) : null,
    received: download?.downloaded ?? 0,
    error: facts.error ?? null,
  };
}

/** Bytes as the model list writes sizes: MB below a gigabyte, GB with one decimal above. */
export function sizeText(bytes: number): string {
  if (bytes >= 1e9) return `${(bytes / 1e9).toFixed(1)} GB`;
  return `${Math.round(bytes / 1e6)} MB`;
}
