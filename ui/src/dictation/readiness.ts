import type { DictationBlocker } from '../stores/app/dictationBlocker';
import type { DictationDeps } from './deps';
import { providerSecretKey, type CloudRules } from './engine';
import { messageOf } from './messages';

// Whether a dictation can run at all, asked at the press: a recording that
// could never be turned into text is not made, and the user is told at once
// what is missing and where to fix it, instead of after speaking.

export type { DictationBlocker };

/** The settings tab where the user removes the blocker. */
export function fixingTab(blocker: DictationBlocker): 'local-whisper' | 'providers' {
  return blocker.reason === 'no-engine' || blocker.reason === 'no-model' ? 'local-whisper' : 'providers';
}

/** The English message the host keeps as its error, like the core's own. */
export const NO_ENGINE = 'Whisper binary not found';
export function noModelMessage(model: string): string {
  return `model ${model} is not downloaded`;
}

export interface Blocked {
  blocker: DictationBlocker;
  message: string;
}

/**
 * null when the dictation can run; what blocks it otherwise. Rejects with the
 * failure of a check that could not be made (a locked keyring, say), which
 * the host shows like any other failure.
 */
export async function findBlocker(deps: DictationDeps, cloud: CloudRules): Promise<Blocked | null> {
  const settings = deps.settings();
  if (settings.mode === 'local') {
    const model = settings.localWhisperModel;
    const [engine, models] = await Promise.all([
      deps.commands.detectWhisperBinary(),
      deps.commands.listWhisperModels(),
    ]);
    if (!engine) return { blocker: { reason: 'no-engine' }, message: NO_ENGINE };
    if (!models.includes(model)) return { blocker: { reason: 'no-model', model }, message: noModelMessage(model) };
    return null;
  }
  let picked: ReturnType<CloudRules['pick']>;
  try {
    picked = cloud.pick(deps, settings);
  } catch (failure) {
    return { blocker: { reason: 'no-provider' }, message: messageOf(failure) };
  }
  const key = await deps.commands.getSecret(providerSecretKey(picked.record.id));
  if (!key) return { blocker: { reason: 'no-key', label: picked.label }, message: cloud.missingKey(picked.label) };
  return null;
}
