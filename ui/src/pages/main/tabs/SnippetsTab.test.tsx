// @vitest-environment jsdom
import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { readDataFileStrict, setAsideDataFile, writeDataFileStrict } from '../../../bridge';
import { installFakeHost, type FakeHost } from '../../../bridge/testing/fakeHost';
import { mirrorListFile } from '../../../stores/lists/listFileMirror';
import type { FileMirror } from '../../../stores/persist/fileMirror';
import { SNIPPETS_LIST, snippetsStore, type Snippet } from '../../../stores/snippets';
import { pressKey, stubResizeObserver, typeInto } from '../../../testing/fields';
import { mount, press, type Mounted } from '../../../testing/mount';
import { SnippetsTab } from './SnippetsTab';

let fake: FakeHost;
let mirror: FileMirror;
let tab: Mounted;

const rows = () => [...tab.container.querySelectorAll<HTMLElement>('[data-testid="snippet-row"]')];
const find = (testId: string) => tab.container.querySelector<HTMLElement>(`[data-testid="${testId}"]`);
const click = (testId: string, within: ParentNode = tab.container) =>
  press(within.querySelector(`[data-testid="${testId}"]`)!, 'click');
const saveButton = () => tab.get('form-save') as HTMLButtonElement;

function writtenSnippets() {
  const writes = fake.invocations.filter((call) => call.command === 'write_snippets');
  if (writes.length === 0) return null;
  const file = JSON.parse(String(writes.at(-1)!.args!.contents));
  return file.snippets.map(({ trigger, expansion, enabled }: Snippet) => [trigger, expansion, enabled]);
}

function seed(snippets: Partial<Snippet>[]) {
  act(() =>
    snippetsStore.setState({
      snippets: snippets.map((snippet, i) => ({
        id: `s${i}`,
        trigger: '',
        expansion: '',
        enabled: true,
        createdAt: i,
        ...snippet,
      })),
    }),
  );
}

beforeEach(async () => {
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
  stubResizeObserver();
  fake = installFakeHost({ reply: (command) => (command.startsWith('read_') ? '' : null) });
  mirror = mirrorListFile(snippetsStore, SNIPPETS_LIST, {
    windowKind: 'main',
    insideShell: () => true,
    read: () => readDataFileStrict('snippets'),
    write: (contents) => writeDataFileStrict('snippets', contents),
    setAside: (contents) => setAsideDataFile('snippets', contents),
  });
  await mirror.syncFromFile();
  fake.invocations.length = 0;
  tab = mount(<SnippetsTab />);
});

afterEach(() => {
  tab.unmount();
  mirror.stop();
  act(() => snippetsStore.setState({ snippets: [] }));
  fake.uninstall();
  vi.useRealTimers();
  localStorage.clear();
});

describe('Snippets tab', () => {
  it('adds, edits, disables, removes and restores a snippet, and snippets.json follows', async () => {
    expect(find('snippets-empty')?.textContent).toContain('my email address');
    click('add-first');
    expect(document.activeElement).toBe(tab.get('form-trigger'));
    typeInto(tab.get('form-trigger'), '  my email ');
    expect(saveButton().disabled).toBe(true);
    typeInto(tab.get('form-expansion'), 'jane@example.com\n  Jane   Doe ');
    // Enter in the trigger does not save.
    pressKey(tab.get('form-trigger'), 'Enter');
    expect(rows()).toHaveLength(0);
    click('form-save');

    const parts = (row: HTMLElement) => ['row-from', 'row-to'].map((id) => row.querySelector(`[data-testid="${id}"]`)!.textContent);
    expect(rows().map(parts)).toEqual([['my email', 'jane@example.com Jane Doe']]);
    expect(tab.get('row-to').title).toBe('jane@example.com\n  Jane   Doe ');
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(writtenSnippets()).toEqual([['my email', 'jane@example.com\n  Jane   Doe ', true]]);

    click('row-edit');
    expect(saveButton().textContent).toBe('Update snippet');
    typeInto(tab.get('form-expansion'), 'j@example.com');
    click('form-save');
    click('row-enabled');
    await act(() => vi.advanceTimersByTimeAsync(250));
    expect(writtenSnippets()).toEqual([['my email', 'j@example.com', false]]);

    const [snippet] = snippetsStore.getState().snippets;
    click('row-remove');
    expect(rows()).toHaveLength(0);
    click('undo-remove');
    expect(snippetsStore.getState().snippets).toEqual([snippet]);
  });

  it('holds the fields to their limits and counts the expansion', () => {
    click('add-first');
    expect([tab.get('form-trigger').getAttribute('maxlength'), tab.get('form-expansion').getAttribute('maxlength')]).toEqual([
      '60',
      '4000',
    ]);
    expect(tab.get('form-counter').textContent).toBe('0/4000');
    typeInto(tab.get('form-expansion'), 'x'.repeat(4000));
    expect(tab.get('form-counter').textContent).toBe('4000/4000');
    typeInto(tab.get('form-trigger'), '   ');
    expect(saveButton().disabled).toBe(true);
    pressKey(tab.get('form-expansion'), 'Escape');
    expect([find('snippet-form'), find('snippets-empty') !== null]).toEqual([null, true]);
  });

  it.each([
    ['inside a sentence', 'send my email please', 'send j@example.com please'],
    ['whatever the case', 'My Email', 'j@example.com'],
    ['not inside a longer word', 'my emails', 'my emails'],
  ])('previews the expansion %s', (_, sample, result) => {
    seed([{ trigger: 'my email', expansion: 'j@example.com' }]);
    typeInto(tab.get('test-sample'), sample);
    expect(tab.get('test-result').textContent).toBe(result);
  });
});
