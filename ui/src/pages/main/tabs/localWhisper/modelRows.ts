import type { DownloadProgress } from '../../../../stores/longWork';

/** The models the tab offers, smallest first, with the size each file has. */
export const LOCAL_MODELS = [
  { id: 'tiny.en', size: '75 MB' },
  { id: 'base.en', size: '142 MB' },
  { id: 'small.en', size: '466 MB' },
  { id: 'medium.en', size: '1.5 GB' },
  { id: 'large-v3-turbo', size: '1.5 GB' },
  { id: 'large-v3', size: '2.9 GB' },
] as const;

export type ModelButton =
  | { kind: 'use'; disabled: false }
  | { kind: 'active'; disabled: true }
  | { kind: 'download'; disabled: boolean }
  | { kind: 'percent'; percent: number; disabled: true }
  | { kind: 'megabytes'; megabytes: number; disabled: true };

export interface ModelRowView {
  name: string;
  installed: boolean;
  /** The accent badge: the model the local engine uses, installed or not. */
  active: boolean;
  /** 0 to 1 while downloading with a known total; null when no bar shows. */
  progress: number | null;
  /** Set while downloading without a known total. */
  indeterminate: boolean;
  button: ModelButton;
  error: string | null;
}

export interface ModelRowFacts {
  id: string;
  installed: boolean;
  active: boolean;
  download: DownloadProgress | undefined;
  error: string | undefined;
  binaryInstalled: boolean;
}

const MB = 1024 * 1024;

/** What one model's row shows. */
export function modelRowView(facts: ModelRowFacts): ModelRowView {
  const { id, installed, active, download } = facts;
  const base = { name: `ggml-${id}`, installed, active, error: facts.error ?? null };
  if (download) {
    if (download.total > 0) {
      const fraction = Math.min(1, download.downloaded / download.total);
      return {
        ...base,
        progress: fraction,
        indeterminate: false,
        button: { kind: 'percent', percent: Math.round(fraction * 100), disabled: true },
      };
    }
    return {
      ...base,
      progress: null,
      indeterminate: true,
      button: { kind: 'megabytes', megabytes: Math.floor(download.downloaded / MB), disabled: true },
    };
  }
  let button: ModelButton;
  if (!installed) button = { kind: 'download', disabled: !facts.binaryInstalled };
  else if (active) button = { kind: 'active', disabled: true };
  else button = { kind: 'use', disabled: false };
  return { ...base, progress: null, indeterminate: false, button };
}
