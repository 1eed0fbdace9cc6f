import { describe, expect, it } from 'vitest';
import { markOnboarded, startView } from './onboarding';

function storage(entries: Record<string, string> = {}): Storage {
  const map = new Map(Object.entries(entries));
  return {
    getItem: (key: string) => map.get(key) ?? null,
    setItem: (key: string, value: string) => void map.set(key, value),
  } as Storage;
}

const broken = () => {
  throw new Error('SecurityError: storage is disabled');
};

describe('the first-run flag', () => {
  it.each<[string, () => Storage | null, string]>([
    ['missing: the welcome screen', () => storage(), 'welcome'],
    ['any stored value: the settings page', () => storage({ 'bv-onboarded': '' }), 'shell'],
    ['"1": the settings page', () => storage({ 'bv-onboarded': '1' }), 'shell'],
    ['storage that cannot be read: the settings page', broken, 'shell'],
    ['no storage at all: the settings page', () => null, 'shell'],
  ])('%s', (_, from, view) => {
    expect(startView(from)).toBe(view);
  });

  it('"Get Started" stores "1", and a failure to store is no failure', () => {
    const store = storage();
    markOnboarded(() => store);
    expect(store.getItem('bv-onboarded')).toBe('1');
    expect(startView(() => store)).toBe('shell');
    expect(() => markOnboarded(broken)).not.toThrow();
  });
});
