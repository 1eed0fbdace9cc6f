import { describe, expect, it } from 'vitest';
import { LOCALES, isRtl } from './locales';
import { UNTRANSLATED_KEYS, en, type MessageKey } from './messages/en';
import { MESSAGE_TABLE_CODES, loadMessages, messageTable, messagesReady, translator } from './translate';

describe('t', () => {
  it.each([
    ['a French text', 'fr', 'tab.dictionary', 'Dictionnaire'],
    ['a text French lacks, in English', 'fr', 'dictionary.title', 'Dictionary'],
    ['every text of an unknown locale in English', 'xx', 'tab.dictionary', 'Dictionary'],
    ['a key no table has as the key itself', 'ru', 'no.such.key', 'no.such.key'],
  ])('gives %s', async (_, locale, key, text) => {
    await loadMessages(locale);
    expect(translator(locale)(key as MessageKey)).toBe(text);
  });

  it('reads in English until the language’s table has arrived, which is fetched once', async () => {
    expect(messagesReady('es')).toBe(false);
    expect(translator('es')('tab.dictionary')).toBe('Dictionary');
    const fetches = [loadMessages('es'), loadMessages('es')];
    expect(fetches[0]).toBe(fetches[1]);
    await Promise.all(fetches);
    expect(messagesReady('es')).toBe(true);
    expect(translator('es')('tab.dictionary')).not.toBe('Dictionary');
  });

  it('replaces every occurrence of a variable, literally', () => {
    const t = translator('en');
    expect(t('about.updates.versionAvailable', { version: '1.2.0' })).toBe('v1.2.0 available');
    const twice = translator('en')('{n} and {n} again {other}' as MessageKey, { n: '$&', other: 3 });
    expect(twice).toBe('$& and $& again 3');
  });
});

describe('message tables', () => {
  // A blank text shows as nothing at all, where a missing one would at
  // least fall back to English.
  it.each(MESSAGE_TABLE_CODES)('"%s" has no blank text', async (code) => {
    const table = await messageTable(code);
    const blank = Object.entries(table).filter(([, text]) => !text?.trim());
    expect(blank.map(([key]) => key)).toEqual([]);
  });

  it.each(MESSAGE_TABLE_CODES.filter((code) => code !== 'en'))(
    '"%s" translates every English key but the untranslated ones, with the same variables',
    async (code) => {
      const table = await messageTable(code);
      const expected = Object.keys(en).filter((key) => !UNTRANSLATED_KEYS.includes(key as MessageKey));
      expect(Object.keys(table).sort()).toEqual(expected.sort());
      for (const [key, text] of Object.entries(table)) {
        expect(variablesIn(text), key).toEqual(variablesIn(en[key as MessageKey]));
      }
    },
  );

  it('has a table for every locale of the language list, and only Arabic reads right to left', () => {
    expect(LOCALES.map((locale) => locale.code)).toEqual(MESSAGE_TABLE_CODES);
    expect(LOCALES.map((locale) => isRtl(locale.code))).toEqual([false, false, false, false, false, true]);
    expect(isRtl('he')).toBe(false);
  });
});

function variablesIn(text: string): string[] {
  return [...text.matchAll(/\{(\w+)\}/g)].map((match) => match[1]).sort();
}
