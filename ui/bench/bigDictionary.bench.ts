// The dictionary pass at the largest supported list: 100,000 entries over a
// 2,000-character transcript (a long dictation), against the same pass with
// 1,000 entries as the baseline, to show how the cost grows with the list.
// It must stay well inside the dictation's text-pass budget
// (TEXT_PASS_BUDGET_MS, 1.5 s), or a big dictionary would be cut off.
// Run with `npm run bench`.

import { bench, describe } from 'vitest';
import { applyDictionary, type MatchMode, type ReplacementRule } from '../src/textPasses';

const TRANSCRIPT_CHARS = 2_000;

function seeded(seed: number) {
  return () => {
    seed = (seed * 1103515245 + 12345) % 2 ** 31;
    return seed / 2 ** 31;
  };
}
const random = seeded(39);
const letters = 'abcdefghijklmnopqrstuvwxyz';
const word = () => Array.from({ length: 3 + Math.floor(random() * 6) }, () => letters[Math.floor(random() * 26)]).join('');

// Mostly words and phrases, one entry in fifty a simple pattern.
function entry(index: number): ReplacementRule {
  const matchMode: MatchMode = index % 50 === 49 ? 'regex' : index % 3 === 0 ? 'anywhere' : 'phrase';
  const from = matchMode === 'regex' ? `\\b${word()}s?\\b` : random() < 0.7 ? word() : `${word()} ${word()}`;
  return { from, to: from.toUpperCase(), enabled: true, matchMode, caseSensitive: false };
}

const all = Array.from({ length: 100_000 }, (_, index) => entry(index));
const words = all.filter((rule) => rule.matchMode !== 'regex').map((rule) => rule.from);
let transcript = '';
while (transcript.length < TRANSCRIPT_CHARS) {
  transcript += `${random() < 0.2 ? words[Math.floor(random() * words.length)] : word()} `;
}
transcript = transcript.slice(0, TRANSCRIPT_CHARS);

describe(`applyDictionary over ${TRANSCRIPT_CHARS} characters`, () => {
  bench('100,000 entries', () => {
    applyDictionary(transcript, all);
  }, { iterations: 5, time: 0 });
  bench('baseline: 1,000 entries', () => {
    applyDictionary(transcript, all.slice(0, 1000));
  });
});
