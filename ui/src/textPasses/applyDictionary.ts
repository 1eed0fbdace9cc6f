import { compileRules, type CompiledRule, type ReplacementRule } from './rules';

/**
 * Replaces what the rules match, in one left-to-right pass. At each position
 * the match that starts first wins, then the longer one, then the rule that
 * comes first in the list. Replaced text is never searched again, so
 * replacements neither overlap nor cascade. `to` goes in literally: "$1" is
 * "$1". An empty match inserts `to` and keeps the character after it.
 */
export function applyDictionary(text: string, rules: readonly ReplacementRule[]): string {
  if (text === '') return text;
  return applyCompiledRules(text, compileRules(rules, text));
}

interface NextMatch {
  start: number;
  length: number;
}

/**
 * The pass over rules compiled once. Searching every rule again from each
 * new position costs (replacements × rules) searches over the rest of the
 * text; instead each rule's next match is remembered and searched again only
 * once the position has moved past its start. That gives the same matches:
 * whether a rule matches at a position, and how, depends only on the whole
 * text and that position, never on where the search began.
 */
export function applyCompiledRules(text: string, rules: readonly CompiledRule[]): string {
  if (text === '' || rules.length === 0) return text;

  const next: (NextMatch | null)[] = rules.map((rule) => search(rule.pattern, text, 0));
  let pos = 0;
  let out = '';
  while (pos < text.length) {
    let best = -1;
    for (let i = 0; i < rules.length; i++) {
      let match = next[i];
      if (match !== null && match.start < pos) match = next[i] = search(rules[i].pattern, text, pos);
      if (match !== null && (best < 0 || beats(match, next[best]!))) best = i;
    }
    if (best < 0) break;

    const { start, length } = next[best]!;
    out += text.slice(pos, start) + rules[best].to;
    if (length > 0) {
      pos = start + length;
    } else {
      out += text.charAt(start);
      pos = start + 1;
    }
  }
  return out + text.slice(pos);
}

/** Earlier first, then longer; a tie goes to the rule already chosen, which comes first in the list. */
function beats(match: NextMatch, leader: NextMatch): boolean {
  return match.start < leader.start || (match.start === leader.start && match.length > leader.length);
}

function search(pattern: RegExp, text: string, from: number): NextMatch | null {
  pattern.lastIndex = from;
  const match = pattern.exec(text);
  return match === null ? null : { start: match.index, length: match[0].length };
}
