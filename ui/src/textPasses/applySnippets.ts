import { applyDictionary } from './applyDictionary';
import type { ReplacementRule } from './rules';

/** What the snippets pass needs of a snippet. */
export interface SnippetRule {
  trigger: string;
  expansion: string;
  enabled: boolean;
}

/** Expands spoken triggers: each snippet is a whole-word, case-insensitive rule, in list order. */
export function applySnippets(text: string, snippets: readonly SnippetRule[]): string {
  if (text === '' || snippets.length === 0) return text;
  const rules: ReplacementRule[] = snippets.map((snippet) => ({
    from: snippet.trigger,
    to: snippet.expansion,
    enabled: snippet.enabled,
    matchMode: 'phrase',
    caseSensitive: false,
  }));
  return applyDictionary(text, rules);
}
