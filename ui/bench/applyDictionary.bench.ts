// applyDictionary with a long entry list over a long transcript: the
// shipped pass (each entry's next match remembered until the position passes
// it) against the plain pass that searches every entry again at each step.
// Target: the shipped pass under 20 ms. Run with `npm run bench`.

import { bench, describe } from 'vitest';
import { applyDictionary, compileRules, type MatchMode, type ReplacementRule } from '../src/textPasses';
import { applyCompiledRulesByRescan } from '../src/testing/rescanPass';

const ENTRIES = 500;
const TRANSCRIPT_CHARS = 20_000;

function seeded(seed: number) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2 ** 31;
    return seed / 2 ** 31;
  };
}
const random = seeded(2024);
const pick = <T>(items: readonly T[]): T => items[Math.floor(random() * items.length)];

// Made-up jargon the engines mishear, plus ordinary words around it.
const syllables = ['ku', 'ber', 'net', 'dot', 'post', 'gres', 'type', 'script', 're', 'act'];
syllables.push('java', 'zus', 'tand', 'vi', 'test', 'web', 'kit', 'lin', 'ux');
const term = () => Array.from({ length: 2 + Math.floor(random() * 2) }, () => pick(syllables)).join('');
const vocabulary = Array.from({ length: 400 }, term);
const ordinary = ['the', 'and', 'we', 'deploy', 'then', 'check', 'it', 'on', 'Monday', 'with'];
ordinary.push('a', 'new', 'build', 'for', '42', 'percent');

function entry(index: number): ReplacementRule {
  const matchMode: MatchMode = index % 5 === 4 ? 'regex' : index % 2 === 0 ? 'phrase' : 'anywhere';
  const from =
    matchMode === 'regex'
      ? pick([
          `\\b${pick(vocabulary)}s?\\b`,
          `(?<=${pick(ordinary)} )${pick(vocabulary)}`,
          `${pick(syllables)}[a-z]*${pick(syllables)}`,
          '(\\d+) ?percent',
        ])
      : random() < 0.5
        ? pick(vocabulary)
        : `${pick(vocabulary)} ${pick(vocabulary)}`;
  return { from, to: from.toUpperCase(), enabled: true, matchMode, caseSensitive: random() < 0.2 };
}

const rules = Array.from({ length: ENTRIES }, (_, index) => entry(index));
let transcript = '';
while (transcript.length < TRANSCRIPT_CHARS) {
  transcript += `${random() < 0.4 ? pick(vocabulary) : pick(ordinary)}${random() < 0.1 ? '.\n' : ' '}`;
}
transcript = transcript.slice(0, TRANSCRIPT_CHARS);

const shipped = applyDictionary(transcript, rules);
if (shipped !== applyCompiledRulesByRescan(transcript, compileRules(rules))) {
  throw new Error('the two passes disagree; fix that before timing them');
}
const replaced = shipped !== transcript;
console.log(`${ENTRIES} entries, ${transcript.length} characters, text ${replaced ? 'changed' : 'UNCHANGED (bad data)'}`);

describe(`applyDictionary, ${ENTRIES} entries over ${TRANSCRIPT_CHARS} characters`, () => {
  bench('shipped: next matches remembered', () => {
    applyDictionary(transcript, rules);
  });
  bench('baseline: every entry searched again at each step', () => {
    applyCompiledRulesByRescan(transcript, compileRules(rules));
  }, { iterations: 3, time: 0 });
});
