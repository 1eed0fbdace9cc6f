import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { applyCompiledRules } from './applyDictionary';
import { applySnippets, type SnippetRule } from './applySnippets';
import { applyCompiledRulesByRescan } from '../testing/rescanPass';
import { compileRules, type ReplacementRule } from './rules';

// Small alphabets, so that rules match often and overlap: words, white
// space, a letter outside ASCII, a surrogate pair and regex syntax.
const pieces = fc.constantFrom('a', 'b', 'ab', 'net', 'dot', '.', ' ', '\n', '_', 'é', '😀', '$1', '(', '*');
const text = fc.array(pieces, { maxLength: 25 }).map((parts) => parts.join(''));
const patterns = fc.oneof(
  fc.constantFrom('a*', 'b?', '(?<=a)b', '\\bab', 'a|ab', 'n.t', '(?<![a-z])x', 'b+$', '^a', '(?=b)', '.', '\\s*', '['),
  fc.array(fc.constantFrom('a', 'b', '.', '*', '?', '|', '(', ')', '\\b', '^', '$', '\\s'), { maxLength: 5 }).map((p) => p.join('')),
);
const rule = fc.oneof(
  fc.record<ReplacementRule>({
    from: text,
    to: fc.constantFrom('', 'X', '$&', 'net'),
    enabled: fc.boolean(),
    matchMode: fc.constantFrom('phrase', 'anywhere'),
    caseSensitive: fc.boolean(),
  }),
  fc.record<ReplacementRule>({
    from: patterns,
    to: fc.constantFrom('', 'X', '$1'),
    enabled: fc.constant(true),
    matchMode: fc.constant('regex'),
    caseSensitive: fc.boolean(),
  }),
);
const snippet = fc.record<SnippetRule>({ trigger: text, expansion: fc.constantFrom('', 'me@x.org', 'a b'), enabled: fc.boolean() });

describe('the remembered-match pass', () => {
  it('gives the dictionary the same text as searching every rule again at each step', () => {
    fc.assert(
      fc.property(text, fc.array(rule, { maxLength: 8 }), (input, rules) => {
        const compiled = compileRules(rules);
        expect(applyCompiledRules(input, compiled)).toBe(applyCompiledRulesByRescan(input, compiled));
      }),
      { numRuns: 500 },
    );
  });

  it('gives the snippets the same text as searching every rule again at each step', () => {
    fc.assert(
      fc.property(text, fc.array(snippet, { maxLength: 8 }), (input, snippets) => {
        const compiled = compileRules(
          snippets.map((s) => ({ from: s.trigger, to: s.expansion, enabled: s.enabled, matchMode: 'phrase', caseSensitive: false })),
        );
        expect(applySnippets(input, snippets)).toBe(applyCompiledRulesByRescan(input, compiled));
      }),
      { numRuns: 300 },
    );
  });
});
