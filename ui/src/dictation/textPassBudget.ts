import type { DictionaryEntry } from '../stores/dictionary';
import type { Snippet } from '../stores/snippets';
import { isSlow, recordSlow, slowPatternsStorage, slowPatternsStore } from '../stores/slowPatterns';
import { runBudgetedPasses, runPassesHere, type PassBudget, type PassJob, type PassWorker } from '../textPasses/budgetedPass';
import { startThreadWorker } from '../textPasses/workerPass';
import { logSwallowed } from './messages';

/** How long the passes over one transcript may take before the slow entries are found and left out. */
export const TEXT_PASS_BUDGET_MS = 1500;
/** How long one regular expression entry may take alone over the transcript. */
export const ENTRY_BUDGET_MS = 300;

let spare: PassWorker | undefined;

/**
 * Starts the worker for the next dictation's text passes while it records:
 * a worker takes some milliseconds to start and load its code, which a
 * finished recording would otherwise wait for. At most one waits; it ends
 * with the passes it runs.
 */
export function prepareTextPasses(): void {
  spare ??= startThreadWorker();
}

function takeWorker(): PassWorker {
  const worker = spare ?? startThreadWorker();
  spare = undefined;
  if (!worker) throw new Error('no worker can run here');
  return worker;
}

/**
 * The text passes of a dictation within their budget: entries already known
 * to be slow are left out from the start, and entries found slow now are
 * recorded for the Dictionary tab.
 */
export async function budgetedTextPasses(
  text: string,
  entries: readonly DictionaryEntry[],
  snippets: readonly Snippet[],
  budget: Omit<PassBudget, 'startWorker'> = { passMs: TEXT_PASS_BUDGET_MS, entryMs: ENTRY_BUDGET_MS },
): Promise<string> {
  const known = slowPatternsStore.getState().slow;
  const job: PassJob = { text, dictionary: entries.filter((entry) => !isSlow(known, entry)), snippets };
  try {
    const result = await runBudgetedPasses(job, {
      ...budget,
      startWorker: takeWorker,
    });
    if (result.slow.length > 0) recordSlow(slowPatternsStore, slowPatternsStorage, result.slow, entries);
    return result.text;
  } catch (failure) {
    // Without a worker the passes run here, as they always could.
    logSwallowed('running the text passes in a worker', failure);
    return runPassesHere(job);
  }
}
