import { describe, expect, it } from 'vitest';
import { normaliseSnippetsFile, serialiseSnippetsFile } from '../snippets';
import { normaliseDictionaryFile, serialiseDictionaryFile } from '../dictionary';

const NOW = 1_750_000_000_000;
const context = () => {
  let made = 0;
  return { now: NOW, makeId: () => `new-${++made}` };
};

describe('reading dictionary.json', () => {
  it('keeps what it can use, fills the rest, and drops entries without words', () => {
    const read = normaliseDictionaryFile(
      {
        version: 1,
        entries: [
          { id: 'a', from: ' dot net ', to: '.net', enabled: false, matchMode: 'regex', caseSensitive: true, createdAt: 5 },
          { id: 'a', from: 'kube', matchMode: 'fuzzy', caseSensitive: 'yes', enabled: 0, extra: 1 },
          { from: '   ', to: 'blank' },
          { to: 'no from' },
          'junk',
        ],
      },
      context(),
    );
    expect(read).toEqual([
      { id: 'a', from: ' dot net ', to: '.net', enabled: false, matchMode: 'regex', caseSensitive: true, createdAt: 5 },
      { id: 'new-1', from: 'kube', to: '', enabled: true, matchMode: 'phrase', caseSensitive: false, createdAt: NOW },
    ]);
  });

  it.each([
    ['a bare list', [{ from: 'x' }], 1],
    ['an object without entries', { version: 1 }, 0],
    ['a number', 7, 0],
  ])('accepts %s', (_, parsed, count) => {
    expect(normaliseDictionaryFile(parsed, context())).toHaveLength(count);
  });

  it('takes a time JSON cannot write back ("1e999") as now', () => {
    const [entry] = normaliseDictionaryFile(JSON.parse('[{"from": "x", "createdAt": 1e999}]'), context());
    expect(entry.createdAt).toBe(NOW);
  });

  it('writes the members in the file order with two-space indentation', () => {
    const text = serialiseDictionaryFile([
      { createdAt: 5, caseSensitive: false, matchMode: 'anywhere', enabled: true, to: 'b', from: 'a', id: 'i' },
    ]);
    expect(JSON.parse(text)).toEqual({ version: 1, entries: [expect.anything()] });
    expect(Object.keys(JSON.parse(text).entries[0])).toEqual([
      'id',
      'from',
      'to',
      'enabled',
      'matchMode',
      'caseSensitive',
      'createdAt',
    ]);
    expect(text.split('\n')[1]).toBe('  "version": 1,');
  });
});

describe('reading snippets.json', () => {
  it('keeps triggers untrimmed, fills the rest and drops blank triggers', () => {
    const read = normaliseSnippetsFile(
      { snippets: [{ trigger: ' my email ', expansion: 3, id: 's' }, { trigger: '' }, { trigger: 'sig', id: 's' }] },
      context(),
    );
    expect(read).toEqual([
      { id: 's', trigger: ' my email ', expansion: '', enabled: true, createdAt: NOW },
      { id: 'new-1', trigger: 'sig', expansion: '', enabled: true, createdAt: NOW },
    ]);
    expect(Object.keys(JSON.parse(serialiseSnippetsFile(read)).snippets[0])).toEqual([
      'id',
      'trigger',
      'expansion',
      'enabled',
      'createdAt',
    ]);
  });
});
