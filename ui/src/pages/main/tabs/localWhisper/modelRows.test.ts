import { describe, expect, it } from 'vitest';
import { modelRowView, type ModelRowFacts } from './modelRows';

const idle: ModelRowFacts = {
  id: 'small.en',
  installed: false,
  active: false,
  download: undefined,
  error: undefined,
  binaryInstalled: true,
};

describe('a model row', () => {
  it.each<[string, Partial<ModelRowFacts>, object]>([
    ['not on disk: "Download"', {}, { installed: false, active: false, button: { kind: 'download', disabled: false } }],
    [
      'not on disk and no executable: "Download", disabled',
      { binaryInstalled: false },
      { button: { kind: 'download', disabled: true } },
    ],
    ['on disk: "Use"', { installed: true }, { installed: true, button: { kind: 'use', disabled: false } }],
    [
      'on disk and active: "Active", disabled, with the badge',
      { installed: true, active: true },
      { active: true, button: { kind: 'active', disabled: true } },
    ],
    [
      'active but not on disk: the badge, and "Download"',
      { active: true },
      { active: true, installed: false, button: { kind: 'download', disabled: false } },
    ],
    [
      'downloading with a total: the percentage and the bar',
      { download: { downloaded: 233, total: 466 } },
      { progress: 0.5, indeterminate: false, button: { kind: 'percent', percent: 50, disabled: true } },
    ],
    [
      'just started: 0 of 1',
      { download: { downloaded: 0, total: 1 } },
      { progress: 0, button: { kind: 'percent', percent: 0, disabled: true } },
    ],
    [
      'downloading with no total: the megabytes received',
      { download: { downloaded: 12.7 * 1024 * 1024, total: 0 } },
      { progress: null, indeterminate: true, button: { kind: 'megabytes', megabytes: 12, disabled: true } },
    ],
    [
      'a failed download: its message under the row',
      { error: 'No space left on device' },
      { error: 'No space left on device', button: { kind: 'download', disabled: false } },
    ],
  ])('%s', (_, facts, expected) => {
    const row = modelRowView({ ...idle, ...facts });
    expect(row.name).toBe('ggml-small.en');
    expect(row).toMatchObject(expected);
  });
});
