import { applyDictionary, applySnippets } from '../textPasses';
import type { DictationDeps } from './deps';

/** Trims the engine's text, then corrects it with the dictionary and expands the snippets, as they stand now. */
export async function postProcess(
  deps: Pick<DictationDeps, 'dictionary' | 'snippets' | 'runTextPasses'>,
  raw: string,
): Promise<string> {
  const text = raw.trim();
  if (deps.runTextPasses) return deps.runTextPasses(text);
  return applySnippets(applyDictionary(text, deps.dictionary()), deps.snippets());
}
