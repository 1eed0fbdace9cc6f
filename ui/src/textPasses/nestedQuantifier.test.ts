import { describe, expect, it } from 'vitest';
import { hasNestedQuantifier } from './nestedQuantifier';

describe('hasNestedQuantifier', () => {
  it.each([
    ['(a+)+', true],
    ['^(a+)+$', true],
    ['(.*a){20}', true],
    ['(x(a*)b)*', true],
    ['(?:\\w+\\s?)+$', true],
    ['([a-z]+){2,}', true],
    ['(a+){1}', false],
    ['(a+)?', false],
    ['(ab)+', false],
    ['a+b+', false],
    ['\\(a+\\)+', false],
    ['[(a+)]+', false],
    ['(a{2})+', false],
    ['dot\\s+net', false],
  ])('%s: %s', (pattern, nested) => {
    expect(hasNestedQuantifier(pattern)).toBe(nested);
  });
});
