import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { runBudgetedPasses, runPassesHere, type IdentifiedRule, type PassBudget, type PassWorker } from './budgetedPass';

// Workers that run the passes in this page, except that a search with a
// "hanging" pattern never ends, as a catastrophic one would not in time.
const HANGS = new Set(['(.*a){20}', '^(a+)+$']);

function fakeWorkers() {
  const ended: number[] = [];
  let made = 0;
  const never = new Promise<never>(() => {});
  const start = (): PassWorker => {
    const id = ++made;
    return {
      run: (job) => (job.dictionary.some((rule) => HANGS.has(rule.from)) ? never : Promise.resolve(runPassesHere(job))),
      async probe(_text, rules, finished) {
        for (const rule of rules) {
          if (HANGS.has(rule.from)) await never;
          await Promise.resolve();
          finished(rule.id);
        }
      },
      end: () => ended.push(id),
    };
  };
  return { start, ended, made: () => made };
}

const rule = (id: string, from: string, to: string, matchMode: IdentifiedRule['matchMode'] = 'regex'): IdentifiedRule => ({
  id,
  from,
  to,
  matchMode,
  enabled: true,
  caseSensitive: false,
});

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

async function run(dictionary: IdentifiedRule[], text = 'aaaa dot net b') {
  const workers = fakeWorkers();
  const budget: PassBudget = { startWorker: workers.start, passMs: 1500, entryMs: 300 };
  const done = runBudgetedPasses({ text, dictionary, snippets: [{ trigger: 'b', expansion: 'bee', enabled: true }] }, budget);
  await vi.runAllTimersAsync();
  return { ...(await done), workers };
}

describe('the text passes within their budget', () => {
  it('gives the passes’ text when they finish in time, and ends the worker', async () => {
    const { text, slow, workers } = await run([rule('p', 'dot net', '.NET', 'phrase'), rule('r', 'a+', 'A')]);
    expect([text, slow]).toEqual(['A .NET bee', []]);
    expect(workers.ended).toEqual([1]);
  });

  it.each([
    ['one slow pattern', [rule('r', 'a+', 'A'), rule('s', '(.*a){20}', 'X'), rule('p', 'dot net', '.NET', 'phrase')], ['s'], 'A .NET bee'],
    ['two slow patterns', [rule('s', '^(a+)+$', 'X'), rule('r', 'a+', 'A'), rule('t', '(.*a){20}', 'Y')], ['s', 't'], 'A dot net bee'],
  ])('leaves out %s and delivers the rest', async (_, dictionary, slowIds, expected) => {
    const { text, slow, workers } = await run(dictionary);
    expect(slow.map((r) => r.id)).toEqual(slowIds);
    expect(text).toBe(expected);
    expect(workers.ended).toHaveLength(workers.made());
  });

  it('runs nothing for an empty text', async () => {
    const { text, workers } = await run([rule('s', '(.*a){20}', 'X')], '');
    expect(text).toBe('');
    expect(workers.made()).toBe(0);
  });
});
