// Turning dictionary entries into patterns. Patterns are ECMAScript regular
// expressions without the Unicode flag, so positions and "characters" are
// UTF-16 code units throughout, as the user's own regex entries expect.

export type MatchMode = 'phrase' | 'anywhere' | 'regex';

/** What the passes need of a dictionary entry (snippets are turned into these). */
export interface ReplacementRule {
  from: string;
  to: string;
  enabled: boolean;
  matchMode: MatchMode;
  caseSensitive: boolean;
}

export interface CompiledRule {
  /** Global, so a search can start at any position and still see the text before it. */
  pattern: RegExp;
  to: string;
}

/** A word character for phrase boundaries: ASCII letters, digits and the underscore only. */
const WORD_CHAR = /[A-Za-z0-9_]/;
const NOT_AFTER_WORD = '(?<![A-Za-z0-9_])';
const NOT_BEFORE_WORD = '(?![A-Za-z0-9_])';

/**
 * The usable rules, compiled, in list order; a pattern that does not compile
 * is left out silently. Given the text they will run over, word and phrase
 * rules that cannot occur in it are left out too: with 100,000 entries,
 * compiling each is most of a pass's time, and a transcript holds few of them.
 */
export function compileRules(rules: readonly ReplacementRule[], text?: string): CompiledRule[] {
  const haystack = text === undefined ? undefined : { text, folded: asciiLowerCase(text) };
  const compiled: CompiledRule[] = [];
  for (const rule of rules) {
    if (!rule.enabled || rule.from === '') continue;
    if (haystack && !mayOccur(rule, haystack)) continue;
    const pattern = compilePattern(rule);
    if (pattern) compiled.push({ pattern, to: rule.to });
  }
  return compiled;
}

// Every ASCII code, the control characters included.
// eslint-disable-next-line no-control-regex -- the range starts at NUL on purpose
const ASCII_ONLY = /^[\x00-\x7f]*$/;

/** A-Z to a-z and nothing else: what a case-insensitive pattern without the Unicode flag folds ASCII letters to. */
function asciiLowerCase(text: string): string {
  return text.replace(/[A-Z]+/g, (run) => run.toLowerCase());
}

/**
 * False only when the rule's longest literal piece is nowhere in the text.
 * Without the Unicode flag a case-insensitive match never pairs an ASCII
 * character with another one, so for an ASCII piece folding A-Z is exact;
 * anything else is left to the pattern.
 */
function mayOccur(rule: ReplacementRule, haystack: { text: string; folded: string }): boolean {
  if (rule.matchMode === 'regex') return true;
  const piece = rule.from.split(/\s+/).reduce((longest, part) => (part.length > longest.length ? part : longest), '');
  if (piece === '' || !ASCII_ONLY.test(piece)) return true;
  return rule.caseSensitive ? haystack.text.includes(piece) : haystack.folded.includes(asciiLowerCase(piece));
}

function compilePattern(rule: ReplacementRule): RegExp | null {
  const flags = rule.caseSensitive ? 'g' : 'gi';
  try {
    return new RegExp(patternSource(rule), flags);
  } catch {
    return null;
  }
}

function patternSource({ from, matchMode }: ReplacementRule): string {
  if (matchMode === 'regex') return from;
  // Literal text, except that any run of white space matches any run of white space.
  const literal = from
    .split(/\s+/)
    .map((piece) => piece.replace(/[.*+?^${}()|[\]\\/-]/g, '\\$&'))
    .join('\\s+');
  if (matchMode !== 'phrase') return literal;
  const before = WORD_CHAR.test(from[0]) ? NOT_AFTER_WORD : '';
  const after = WORD_CHAR.test(from[from.length - 1]) ? NOT_BEFORE_WORD : '';
  return before + literal + after;
}

/** Whether a "regex" entry's pattern compiles, as dictation would compile it; such an entry is otherwise skipped. */
export function isValidPattern(source: string, caseSensitive = false): boolean {
  try {
    new RegExp(source, caseSensitive ? 'g' : 'gi');
    return true;
  } catch {
    return false;
  }
}
