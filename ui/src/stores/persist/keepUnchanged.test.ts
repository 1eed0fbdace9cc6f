import { describe, expect, it } from 'vitest';
import { keepUnchanged, keepUnchangedFields } from './keepUnchanged';

const a = { id: 'a', label: 'A', models: ['x'] };
const b = { id: 'b', label: 'B', models: ['y'] };
const c = { id: 'c', label: 'C', models: [] };
const copy = <T>(value: T): T => JSON.parse(JSON.stringify(value));

describe('keeping unchanged parts after a reload', () => {
  it.each([
    ['an equal list', [a, b], copy([a, b]), { list: true, kept: [a, b] }],
    ['a list with one element changed', [a, b], [copy(a), { ...copy(b), label: 'B2' }], { list: false, kept: [a] }],
    ['a list with an element inserted before others', [a, b], [copy(c), copy(a), copy(b)], { list: false, kept: [a, b] }],
    ['a list with an element removed', [a, b, c], [copy(a), copy(c)], { list: false, kept: [a, c] }],
    ['a reordered list', [a, b], [copy(b), copy(a)], { list: false, kept: [a, b] }],
  ])('keeps the elements of %s that did not change, matched by id', (_, previous, next, expected) => {
    const kept = keepUnchanged(previous, next);
    expect(kept).toEqual(next);
    expect(kept === previous).toBe(expected.list);
    for (const element of expected.kept) expect(kept).toContain(element);
  });

  it('keeps an unchanged nested part of a changed element', () => {
    const [kept] = keepUnchanged([a], [{ ...copy(a), label: 'A2' }]);
    expect(kept).not.toBe(a);
    expect(kept.models).toBe(a.models);
  });

  it.each([
    ['elements without an id, by position', [{ x: 1 }, { x: 2 }], [{ x: 1 }, { x: 3 }], [true, false]],
    ['a record that lost a field', [{ id: 'a', x: 1, y: 2 }], [{ id: 'a', x: 1 }], [false]],
    ['a record that gained a field', [{ id: 'a', x: 1 }], [{ id: 'a', x: 1, y: 2 }], [false]],
  ])('compares %s', (_, previous, next, keptAt) => {
    const kept = keepUnchanged(previous, next);
    expect(kept).toEqual(next);
    expect(kept.map((element, index) => element === previous[index])).toEqual(keptAt);
  });

  it('gives a new record whose unchanged fields keep their objects', () => {
    const previous = { providers: [a, b], position: { x: 1, y: 2 }, add: () => 'id' };
    const next = { ...copy(previous), add: previous.add, position: { x: 1, y: 3 } };
    const kept = keepUnchangedFields(previous, next);
    expect(kept).not.toBe(previous);
    expect(kept.providers).toBe(previous.providers);
    expect(kept.position).toEqual({ x: 1, y: 3 });
    expect(kept.add).toBe(previous.add);
  });
});
