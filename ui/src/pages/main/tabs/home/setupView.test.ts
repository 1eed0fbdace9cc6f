import { describe, expect, it } from 'vitest';
import { setupView, sizeText, type SetupFacts } from './setupView';

const firstRun: SetupFacts = {
  mode: 'local',
  installedKnown: true,
  installedModels: [],
  model: 'small.en',
  download: undefined,
  error: undefined,
};

describe('the first-run setup card', () => {
  it.each<[string, Partial<SetupFacts>, object]>([
    ['local mode, no model on disk', {}, { show: true, downloading: false, error: null }],
    ['a model on disk', { installedModels: ['tiny.en'] }, { show: false }],
    ['cloud mode', { mode: 'cloud' }, { show: false }],
    ['before the core has said what is on disk', { installedKnown: false }, { show: false }],
    [
      'downloading with a known size',
      { download: { downloaded: 233e6, total: 466e6 } },
      { show: true, downloading: true, progress: 0.5, received: 233e6 },
    ],
    ['downloading, size unknown', { download: { downloaded: 5e6, total: 0 } }, { downloading: true, progress: null }],
    ['just started (0 of 1)', { download: { downloaded: 0, total: 1 } }, { downloading: true, progress: null }],
    ['a failed download', { error: 'download failed: HTTP 404 Not Found' }, { error: 'download failed: HTTP 404 Not Found' }],
  ])('%s', (_, facts, expected) => {
    expect(setupView({ ...firstRun, ...facts })).toMatchObject(expected);
  });

  it('writes sizes as the model list does', () => {
    expect([sizeText(0), sizeText(141_500_000), sizeText(1_533_000_000)]).toEqual(['0 MB', '142 MB', '1.5 GB']);
  });
});
