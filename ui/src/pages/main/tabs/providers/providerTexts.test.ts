import { describe, expect, it } from 'vitest';
import { translator } from '../../../../i18n';
import type { ProviderBalance } from '../../../../stores/providers';
import { balanceAge, compactBalance, fullBalance, healthColour, shortNumber, usedShare } from './balanceTexts';
import { getProviderMeta } from '../../../../stores/providers';
import { EMPTY_FORM, pickProvider, sendsKeyUnencrypted } from './formRules';
import { maskedKey, textColourOn } from './keyAndColour';

const t = translator('en');
const balance = (raw: number, unit: string, max?: number): ProviderBalance => ({ raw, unit, max, fetchedAt: 0 });

describe('the masked key', () => {
  it.each([
    ['empty', '   ', '—'],
    ['8 characters', 'abcdefgh', '••••••••'],
    ['3 characters', 'abc', '•••'],
    ['10 characters: only the last four', 'abcdefghij', '••••••••ghij'],
    ['19 characters: only the last four', 'sk-abcdefghijklmnop', '••••••••mnop'],
    ['20 characters', 'sk-or-v1-abcdef12345', 'sk-o••••••••••••2345'],
    ['40 characters', `dg${'x'.repeat(34)}wxyz`, `dgxx${'•'.repeat(32)}wxyz`],
    ['blanks around it', '  sk-abcdefghijklmnopqr  ', `sk-a${'•'.repeat(13)}opqr`],
  ])('%s', (_, key, shown) => {
    expect(maskedKey(key)).toBe(shown);
  });
});

describe('balance texts', () => {
  it.each([
    [950.4, '950'],
    [1234.5, '1.2k'],
    [1000, '1k'],
    [9999, '10k'],
    [12_345, '12k'],
    [1_000_000, '1M'],
    [2_450_000, '2.5M'],
  ])('short number of %d is %s', (value, text) => {
    expect(shortNumber(value, 'en-US')).toBe(text);
  });

  it.each([
    ['usd with a limit', balance(4.2, 'usd', 10.4), '$4.20 / $10', '$4.20 left of $10.40 limit'],
    ['usd without a limit', balance(3, 'usd'), '$3.00', '$3.00 remaining'],
    ['chars with a limit', balance(12_000, 'chars', 50_000), '12k / 50k', '12,000 of 50,000 characters remaining'],
    ['chars without a limit', balance(800, 'chars'), '800 chars', '800 characters'],
    ['another unit', balance(1234.5, 'tokens'), '1.2k cr', '1,234.5 credits remaining'],
  ])('%s', (_, shown, compact, full) => {
    expect(compactBalance(shown, t, 'en-US')).toBe(compact);
    expect(fullBalance(shown, t, 'en-US')).toBe(full);
  });

  it.each([
    [0, 'just now'],
    [4_999, 'just now'],
    [5_000, '5s ago'],
    [59_999, '59s ago'],
    [60_000, '1m ago'],
    [3_599_999, '59m ago'],
    [3_600_000, '1h ago'],
    [86_399_999, '23h ago'],
    [2 * 86_400_000, '2d ago'],
    [-3_000, 'just now'],
  ])('a balance %d ms old was fetched %s', (age, text) => {
    expect(balanceAge(1_000_000_000, 1_000_000_000 + age, t)).toBe(text);
  });

  it.each([
    ['no limit', balance(0.01, 'usd'), '#10a37f', null],
    ['a zero limit, read as none', balance(0, 'usd', 0), '#10a37f', null],
    ['4.9 % left', balance(0.49, 'usd', 10), '#ef4444', 0.951],
    ['5 % left', balance(0.5, 'usd', 10), '#f59e0b', 0.95],
    ['14.9 % left', balance(1.49, 'usd', 10), '#f59e0b', 0.851],
    ['15 % left', balance(1.5, 'usd', 10), '#10a37f', 0.85],
    ['more than the limit', balance(12, 'usd', 10), '#10a37f', 0],
  ])('health with %s', (_, shown, colour, used) => {
    expect(healthColour(shown)).toBe(colour);
    const share = usedShare(shown);
    expect(share === null ? null : Number(share.toFixed(3))).toBe(used);
  });
});

describe('the save button text', () => {
  it.each([
    ['Groq', '#f55036', '#ffffff'],
    ['OpenAI', '#10a37f', '#ffffff'],
    ['Deepgram', '#00ddb3', '#0b0b0b'],
    ['AssemblyAI', '#6366f1', '#ffffff'],
    ['OpenRouter', '#a78bfa', '#0b0b0b'],
    ['Custom', '#94a3b8', '#0b0b0b'],
    ['brightness 145 exactly', '#919191', '#0b0b0b'],
    ['brightness just under 145', '#909090', '#ffffff'],
  ])('on %s', (_, colour, text) => {
    expect(textColourOn(colour)).toBe(text);
  });
});

describe('the unencrypted address warning', () => {
  it.each([
    ['http://192.168.1.20:8000/v1', true],
    ['http://whisper.home/v1', true],
    ['https://192.168.1.20/v1', false],
    ['http://localhost:8000/v1', false],
    ['http://127.0.0.1:9000/v1', false],
    ['http://[::1]:9000/v1', false],
    ['not an address', false],
  ])('%s: %s', (url, warns) => {
    expect(sendsKeyUnencrypted(url)).toBe(warns);
  });
});

describe('picking a provider', () => {
  it.each([
    ['a blank name', '', '', 'Groq'],
    ['the name the previous pick filled in', 'openrouter', 'OpenRouter', 'Groq'],
    ['a name the user typed', 'openrouter', 'Work account', 'Work account'],
  ])('replaces %s', (_, previous, label, named) => {
    const picked = pickProvider({ ...EMPTY_FORM, providerId: previous, label, baseUrl: 'typed' }, getProviderMeta('groq')!);
    expect(picked).toMatchObject({ providerId: 'groq', label: named, baseUrl: 'https://api.groq.com/openai/v1' });
  });
});
