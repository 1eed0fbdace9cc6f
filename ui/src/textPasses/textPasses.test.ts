import { describe, expect, it } from 'vitest';
import { applyCompiledRules, applyDictionary } from './applyDictionary';
import { applySnippets } from './applySnippets';
import { applyCompiledRulesByRescan } from '../testing/rescanPass';
import { compileRules, type MatchMode, type ReplacementRule } from './rules';

const rule = (from: string, to: string, matchMode: MatchMode = 'phrase', caseSensitive = false): ReplacementRule => ({
  from,
  to,
  enabled: true,
  matchMode,
  caseSensitive,
});

describe('applyDictionary', () => {
  it.each<[string, ReplacementRule[], string, string]>([
    ['the earlier start wins over list order', [rule('net', 'NET'), rule('dot net', '.net')], 'dot net core', '.net core'],
    ['a phrase does not match inside a word', [rule('net', 'NET'), rule('dot net', '.net')], 'dotnet', 'dotnet'],
    ['any run of white space matches', [rule('dot net', '.net')], 'dot   net and Dot\nNet', '.net and .net'],
    ['a phrase needs a word end after it', [rule('dot net', '.net')], 'dot nets', 'dot nets'],
    ['a phrase starting with a dot has no boundary before it', [rule('.net', ' dotnet')], 'asp.net', 'asp dotnet'],
    ['the longer match wins at the same start', [rule('new', 'N'), rule('new york', 'NYC')], 'new york', 'NYC'],
    ['the earlier entry wins at the same start and length', [rule('york', '1'), rule('YORK', '2')], 'york', '1'],
    ['empty matches insert and copy the next character', [rule('a*', 'X', 'regex')], 'bab', 'XbXXb'],
    ['`to` is literal even in regex mode', [rule('(b)', '$1$&', 'regex')], 'abc', 'a$1$&c'],
    ['replacements are not searched again', [rule('a', 'b'), rule('b', 'c')], 'a', 'b'],
    ['anywhere matches inside words', [rule('net', 'NET', 'anywhere')], 'dotnet', 'dotNET'],
    ['case matters when asked', [rule('Net', 'X', 'anywhere', true)], 'net Net', 'net X'],
    ['a phrase ending in a non-ASCII letter has no boundary after it', [rule('café', 'coffee')], 'cafés', 'coffees'],
    ['a non-ASCII letter before a phrase is no word character', [rule('net', 'NET')], 'énet', 'éNET'],
    ['lookbehind sees the original text before the position', [rule('a', 'Z', 'anywhere'), rule('(?<=a)b', 'B', 'regex')], 'ab', 'ZB'],
    ['phrase boundaries see the original text before the position', [rule('a', '', 'anywhere'), rule('b', 'B')], 'ab', 'b'],
    ['an invalid pattern is skipped silently', [rule('(', 'X', 'regex'), rule('b', 'B')], 'a b', 'a B'],
    ['disabled entries are skipped', [{ ...rule('b', 'B'), enabled: false }], 'a b', 'a b'],
    ['special characters are literal outside regex mode', [rule('a.b (c)', 'X', 'anywhere')], 'a.b (c) axb c', 'X axb c'],
  ])('%s', (_, rules, text, expected) => {
    expect(applyDictionary(text, rules)).toBe(expected);
  });

  it('returns an empty text and a text without usable entries unchanged', () => {
    expect(applyDictionary('', [rule('a*', 'X', 'regex')])).toBe('');
    expect(applyDictionary('text', [rule('', 'X'), rule('[', 'X', 'regex')])).toBe('text');
  });
});

describe('applySnippets', () => {
  const snippet = (trigger: string, expansion: string) => ({ trigger, expansion, enabled: true });

  it.each([
    ['inside a sentence, whatever the case', 'send My Email please', 'send me@example.com please'],
    ['not inside a longer word', 'my emails', 'my emails'],
  ])('expands a trigger %s', (_, text, expected) => {
    expect(applySnippets(text, [snippet('my email', 'me@example.com')])).toBe(expected);
  });

  it('runs over what the dictionary made', () => {
    const corrected = applyDictionary('sig please', [rule('sig', 'signature')]);
    expect(applySnippets(corrected, [snippet('signature please', 'Kind regards')])).toBe('Kind regards');
  });
});

describe('the remembered-match pass', () => {
  // A small seeded generator, so a failure can be replayed.
  function random(seed: number) {
    return () => {
      seed = (seed * 1103515245 + 12345) % 2 ** 31;
      return seed / 2 ** 31;
    };
  }

  it('gives the same text as searching every rule again at each step', () => {
    const next = random(7);
    const pick = <T,>(items: readonly T[]) => items[Math.floor(next() * items.length)];
    const words = ['a', 'ab', 'b', 'dot', 'net', '.net', 'Ab', 'x_y', 'é', ' ', '  ', '\n', '$1'];
    const patterns = ['a*', 'b?', '(?<=a)b', '\\bab', 'a|ab', 'n.t', '(?<![a-z])x', 'b+$', '^a'];
    const modes: MatchMode[] = ['phrase', 'anywhere', 'regex'];

    for (let round = 0; round < 300; round++) {
      const text = Array.from({ length: 1 + Math.floor(next() * 30) }, () => pick(words)).join(pick(['', ' ']));
      const rules = Array.from({ length: 1 + Math.floor(next() * 8) }, () => {
        const matchMode = pick(modes);
        const from = matchMode === 'regex' ? pick(patterns) : `${pick(words)}${pick(['', ' '])}${pick(words)}`;
        return rule(from, pick(['X', '', '$&', 'net']), matchMode, next() < 0.3);
      });
      const compiled = compileRules(rules);
      expect(applyCompiledRules(text, compiled), JSON.stringify({ text, rules })).toBe(
        applyCompiledRulesByRescan(text, compiled),
      );
    }
  });
});
