import { describe, expect, it, vi } from 'vitest';
import { memoryOrigin } from '../../stores/persist/pageStorage';
import { createSettingsStore, pasteKeyRulesText } from '../../stores/settings';
import { followPasteKeyRules } from './followPasteKeyRules';

describe('paste keys of the main window', () => {
  it('tells the core the stored rules at start and each change it would notice', () => {
    const settings = createSettingsStore(memoryOrigin().window());
    const setRules = vi.fn(async (_rules: string) => {});
    followPasteKeyRules(settings, setRules);

    const state = () => settings.getState();
    state().setPasteKeyRules([{ windowClass: '', keys: 'Ctrl+Shift+V' }]);
    state().setPasteKeyRules([{ windowClass: 'myterm', keys: 'Ctrl+Shift+V' }]);
    state().setPushToTalk(true);
    state().setPasteKeyRules([{ windowClass: ' myterm ', keys: 'Ctrl+Shift+V' }]);
    state().setPasteKeyRules([
      { windowClass: 'myterm', keys: 'Ctrl+Shift+V' },
      { windowClass: 'oldterm', keys: 'Shift+Insert' },
    ]);
    expect(setRules.mock.calls.map(([rules]) => rules)).toEqual([
      '',
      'myterm = Ctrl+Shift+V',
      'myterm = Ctrl+Shift+V\noldterm = Shift+Insert',
    ]);
  });
});

describe('the rules as the core reads them', () => {
  it.each([
    ['nothing stored', undefined, ''],
    ['a row still without a class', [{ windowClass: '  ', keys: 'Ctrl+V' }], ''],
    ['a class that would break the line format', [{ windowClass: 'a=b', keys: 'Ctrl+V' }], ''],
    ['keys the core does not know', [{ windowClass: 'x', keys: 'Alt+V' }], ''],
    ['a stored value that is not a list', 'myterm', ''],
  ])('leaves out %s', (_, rules, text) => {
    expect(pasteKeyRulesText(rules as never)).toBe(text);
  });
});
