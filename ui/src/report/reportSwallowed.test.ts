import { afterEach, describe, expect, it, vi } from 'vitest';
import { reportSwallowed, swallowAndReport } from '.';

afterEach(() => vi.restoreAllMocks());

describe('reporting a swallowed failure', () => {
  it.each([
    ['an Error, by its message', new Error('no pill window'), 'pill anchor failed: no pill window'],
    ['a message the core rejected with', 'device busy', 'pill anchor failed: device busy'],
    ['anything else, as text', 42, 'pill anchor failed: 42'],
  ])('logs %s as one console warning', (_, failure, line) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    reportSwallowed('pill anchor', failure);
    expect(warn.mock.calls).toEqual([[line]]);
  });

  it('swallows a rejection it is attached to', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    await expect(Promise.reject(new Error('gone')).catch(swallowAndReport('window drag'))).resolves.toBeUndefined();
    expect(warn.mock.calls).toEqual([['window drag failed: gone']]);
  });
});
