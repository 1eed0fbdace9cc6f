import { applyDictionary, applySnippets } from '../textPasses';
import type { DictationDeps } from './deps';

/** Trims the engine's text, then corrects it with the dictionary and expands the snippets, as they stand now. */
export function postProcess(deps: Pick<DictationDeps, 'dictionary' | 'snippets'>, raw: string): string {
  const corrected = applyDictionary(raw.trim(), deps.dictionary());
  return applySnippets(corrected, deps.snippets());
}
