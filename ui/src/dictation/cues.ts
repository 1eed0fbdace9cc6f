import type { Cue, DictationDeps } from './deps';
import { logSwallowed } from './messages';

/**
 * Asks for a cue when the user wants one and does not wait for it: a start
 * cue plays alongside the start of the recording, never ahead of it.
 */
export function requestCue(deps: DictationDeps, cue: Cue): void {
  const settings = deps.settings();
  const wanted = cue === 'start' ? settings.playStartSound : settings.playStopSound;
  if (!wanted) return;
  try {
    deps.playCue(cue).catch((failure) => logSwallowed(`${cue} cue`, failure));
  } catch (failure) {
    logSwallowed(`${cue} cue`, failure);
  }
}
