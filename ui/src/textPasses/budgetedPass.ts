import { applyDictionary } from './applyDictionary';
import { applySnippets, type SnippetRule } from './applySnippets';
import type { ReplacementRule } from './rules';

// A user's regular expression can take seconds or hours on an unlucky text
// ((a+)+ on a long scream), and no regular expression search can be stopped
// from outside once it runs. So the passes run in a worker the page can end:
// past its time budget the worker is ended, the regular expression entries
// are tried one by one in a fresh worker, each against a budget of its own,
// and the text is delivered without the ones that ran over. Those are
// reported, for the Dictionary tab to flag.

export interface IdentifiedRule extends ReplacementRule {
  id: string;
}

export interface PassJob {
  text: string;
  dictionary: readonly IdentifiedRule[];
  snippets: readonly SnippetRule[];
}

/** A worker that can be ended at any moment, even in the middle of a search. */
export interface PassWorker {
  /** The dictionary, then the snippets, over the text. */
  run(job: PassJob): Promise<string>;
  /** Runs each rule alone over the text, in order, telling of each as it finishes. */
  probe(text: string, rules: readonly IdentifiedRule[], finished: (id: string) => void): Promise<void>;
  end(): void;
}

export interface PassBudget {
  startWorker(): PassWorker;
  /** How long the whole pass may take. */
  passMs: number;
  /** How long one regular expression entry may take alone. */
  entryMs: number;
}

export interface PassResult {
  text: string;
  /** The entries left out because they ran over their budget. */
  slow: IdentifiedRule[];
}

/** Where no worker can be made (a test, a plain browser): the passes in this page. */
export function runPassesHere(job: PassJob): string {
  return applySnippets(applyDictionary(job.text, job.dictionary), job.snippets);
}

const OVER_BUDGET = Symbol('over budget');

function within<T>(work: Promise<T>, ms: number): Promise<T | typeof OVER_BUDGET> {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const limit = new Promise<typeof OVER_BUDGET>((resolve) => (timer = setTimeout(() => resolve(OVER_BUDGET), ms)));
  return Promise.race([work, limit]).finally(() => clearTimeout(timer));
}

async function runOnce(job: PassJob, budget: PassBudget): Promise<string | typeof OVER_BUDGET> {
  const worker = budget.startWorker();
  try {
    return await within(worker.run(job), budget.passMs);
  } finally {
    worker.end();
  }
}

/** The regular expression entries that run over `entryMs` alone on the text. */
async function findSlowEntries(text: string, rules: readonly IdentifiedRule[], budget: PassBudget): Promise<IdentifiedRule[]> {
  const slow: IdentifiedRule[] = [];
  let remaining = rules.filter((rule) => rule.enabled && rule.matchMode === 'regex');
  while (remaining.length > 0) {
    const worker = budget.startWorker();
    let done = 0;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const overrun = await new Promise<boolean>((resolve) => {
      const restartClock = () => {
        clearTimeout(timer);
        timer = setTimeout(() => resolve(true), budget.entryMs);
      };
      restartClock();
      worker
        .probe(text, remaining, () => {
          done += 1;
          restartClock();
        })
        .then(
          () => resolve(false),
          () => resolve(false),
        );
    });
    clearTimeout(timer);
    worker.end();
    if (!overrun) break;
    slow.push(remaining[done]);
    remaining = remaining.slice(done + 1);
  }
  return slow;
}

/**
 * The passes over `job.text` within the budget. Past it, the entries that
 * ran over are left out; should the rest still run over, the text is
 * delivered as the engine gave it.
 */
export async function runBudgetedPasses(job: PassJob, budget: PassBudget): Promise<PassResult> {
  if (job.text === '') return { text: '', slow: [] };
  const first = await runOnce(job, budget);
  if (first !== OVER_BUDGET) return { text: first, slow: [] };

  const slow = await findSlowEntries(job.text, job.dictionary, budget);
  const without = new Set(slow.map((rule) => rule.id));
  const second = await runOnce({ ...job, dictionary: job.dictionary.filter((rule) => !without.has(rule.id)) }, budget);
  return { text: second === OVER_BUDGET ? job.text : second, slow };
}
