// The page's long-running work, kept apart from the tabs that start it.
import {
  checkForUpdate,
  cancelWhisperModelDownload,
  downloadWhisperModel,
  installUpdate,
  installWhisperBinary,
  listWhisperModels,
  onDownloadProgress,
  onUpdateInstalling,
  onWhisperInstallProgress,
} from '../../bridge';
import { appStore } from '../app';
import { useSelection } from '../useSelection';
import { createUpdateWork, type UpdatePanelState } from './updateWork';
import { createWhisperWork, type WhisperWorkState } from './whisperWork';

export * from './updateWork';
export * from './whisperWork';

export const whisperWork = createWhisperWork({
  installWhisperBinary,
  downloadWhisperModel,
  cancelWhisperModelDownload,
  listWhisperModels,
  onWhisperInstallProgress,
  onDownloadProgress,
});

export const updateWork = createUpdateWork(
  { checkForUpdate, installUpdate, onUpdateInstalling },
  {
    pendingUpdate: () => appStore.getState().pendingUpdate,
    setPendingUpdate: (update) => appStore.getState().setPendingUpdate(update),
    onPendingUpdate: (handler) =>
      appStore.subscribe((state, before) => {
        if (state.pendingUpdate !== before.pendingUpdate) handler(state.pendingUpdate);
      }),
  },
);

export function useWhisperWork<T>(selector: (state: WhisperWorkState) => T): T {
  return useSelection(whisperWork.store, selector);
}

export function useUpdatePanel<T>(selector: (state: UpdatePanelState) => T): T {
  return useSelection(updateWork.store, selector);
}
