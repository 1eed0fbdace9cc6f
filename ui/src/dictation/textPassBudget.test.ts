import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { PassWorker } from '../textPasses/budgetedPass';

// Workers that say which one ran the passes.
const started: string[] = [];
vi.mock('../textPasses/workerPass', () => ({
  startThreadWorker: (): PassWorker => {
    const name = `worker ${started.length + 1}`;
    started.push(name);
    return { run: async (job) => `${job.text} by ${name}`, probe: async () => {}, end: () => {} };
  },
}));

const { budgetedTextPasses, prepareTextPasses } = await import('./textPassBudget');

describe('the text passes’ worker', () => {
  beforeEach(() => void (started.length = 0));

  it('is started while the take records and used once, whatever asks again meanwhile', async () => {
    prepareTextPasses();
    prepareTextPasses();
    expect(started).toEqual(['worker 1']);
    await expect(budgetedTextPasses('hello', [], [])).resolves.toBe('hello by worker 1');
    // The next dictation that was not prepared starts its own.
    await expect(budgetedTextPasses('again', [], [])).resolves.toBe('again by worker 2');
  });
});
