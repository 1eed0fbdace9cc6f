import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { normaliseDictionaryFile, serialiseDictionaryFile } from '../dictionary/dictionaryList';
import { normaliseProvidersFile, serialiseProvidersFile } from '../providers/providersFile';
import { normaliseSnippetsFile, serialiseSnippetsFile } from '../snippets/snippetsList';

// What a hand edit or another tool may leave in a data file: the members
// the page knows, with values of any type, and anything else.
const odd = fc.constantFrom<unknown>('', ' ', 'x', 'regex', 'fuzzy', 'groq', 'openai', 'nope', 0, -0, Infinity, -1, true, false, null);
const value = fc.oneof({ arbitrary: odd, weight: 3 }, fc.array(odd, { maxLength: 3 }), fc.jsonValue({ maxDepth: 2 }));
const element = (members: readonly string[]) =>
  fc.oneof(
    { arbitrary: fc.record(Object.fromEntries(members.map((m) => [m, value])), { requiredKeys: [] }), weight: 4 },
    fc.dictionary(fc.string({ maxLength: 3 }), value, { maxKeys: 2 }),
    value,
  );
const file = (field: string, members: readonly string[]) => {
  const list = fc.array(element(members), { maxLength: 6 });
  return fc.oneof(list, fc.record({ version: value, [field]: list }), value);
};

const context = () => {
  let made = 0;
  return { now: 1_750_000_000_000, makeId: () => `new-${++made}` };
};

const dictionaryMembers = ['id', 'from', 'to', 'enabled', 'matchMode', 'caseSensitive', 'createdAt'];
const snippetMembers = ['id', 'trigger', 'expansion', 'enabled', 'createdAt'];
const providerMembers = ['id', 'providerId', 'label', 'baseUrl', 'model', 'models', 'enabled', 'createdAt'];

describe('reading the data files', () => {
  it.each([
    ['dictionary.json', file('entries', dictionaryMembers), normaliseDictionaryFile, serialiseDictionaryFile],
    ['snippets.json', file('snippets', snippetMembers), normaliseSnippetsFile, serialiseSnippetsFile],
  ] as const)('%s: never throws, and reading what it wrote writes the same file', (_, files, normalise, serialise) => {
    fc.assert(
      fc.property(files, (parsed) => {
        const written = serialise(normalise(parsed, context()) as never);
        expect(serialise(normalise(JSON.parse(written), context()) as never)).toBe(written);
      }),
      { numRuns: 300 },
    );
  });

  it('providers.json: never throws, and reading what it wrote writes the same file', () => {
    fc.assert(
      fc.property(file('providers', providerMembers), (parsed) => {
        const once = normaliseProvidersFile(parsed, [], context());
        // The page keeps its own records while the file is read again.
        const written = serialiseProvidersFile(once);
        const twice = normaliseProvidersFile(JSON.parse(written), once, context());
        expect(serialiseProvidersFile(twice)).toBe(written);
        expect(twice).toEqual(once);
      }),
      { numRuns: 300 },
    );
  });
});
