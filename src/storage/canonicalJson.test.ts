import { describe, expect, it } from 'vitest';
import { canonicalEqual, canonicalJson } from './canonicalJson';

describe('canonical JSON', () => {
  it.each([
    [{ b: 1, a: { d: [3, { z: 1, y: 2 }], c: null } }, '{"a":{"c":null,"d":[3,{"y":2,"z":1}]},"b":1}'],
    [{ b: 1, 10: 'ten', 2: 'two', a: { 1: 'x', b: 'y' } }, '{"10":"ten","2":"two","a":{"1":"x","b":"y"},"b":1}'],
    [{ keep: 1, gone: undefined, list: [undefined, 'x'] }, '{"keep":1,"list":[null,"x"]}'],
    [{ when: new Date(0), 'é': 1, Z: 2 }, '{"Z":2,"when":"1970-01-01T00:00:00.000Z","é":1}'],
    ['text "quoted"', '"text \\"quoted\\""'],
    [undefined, 'null'],
  ])('writes %o as %s', (value, text) => {
    expect(canonicalJson(value)).toBe(text);
  });

  it('does not depend on member order', () => {
    expect(canonicalJson({ x: 1, y: [{ p: 1, q: 2 }] })).toBe(canonicalJson({ y: [{ q: 2, p: 1 }], x: 1 }));
  });

  it('sorts each record of a list, whether it shares the previous record\'s members, their order or neither', () => {
    const list = [{ b: 1, a: 2 }, { b: 3, a: 4 }, { a: 5, b: 6 }, { b: 7, c: 8 }, { b: 9, a: 10 }, { a: 1, b: { d: 1, c: 2 } }, { 3: 'x', a: 1 }];
    expect(canonicalJson(list)).toBe('[{"a":2,"b":1},{"a":4,"b":3},{"a":5,"b":6},{"b":7,"c":8},{"a":10,"b":9},{"a":1,"b":{"c":2,"d":1}},{"3":"x","a":1}]');
  });
});

describe('canonical equality', () => {
  // Pairs chosen where a shortcut would go wrong: order, members with no value, holes in lists,
  // numbers JSON cannot write, values with their own JSON form.
  const cases: Array<[string, unknown, unknown]> = [
    ['member order', { a: 1, b: { c: [1, { d: 2, e: 3 }] } }, { b: { c: [1, { e: 3, d: 2 }] }, a: 1 }],
    ['a member with no value against a missing one', { a: 1, gone: undefined }, { a: 1 }],
    ['an undefined list item against null', [undefined, 1], [null, 1]],
    ['a number JSON writes as null', { n: Number.NaN }, { n: null }],
    ['negative zero', { n: -0 }, { n: 0 }],
    ['a date against its text', { when: new Date(0) }, { when: '1970-01-01T00:00:00.000Z' }],
    ['a list item order', [1, 2], [2, 1]],
    ['an extra member', { a: 1 }, { a: 1, b: null }],
    ['a list against an object', { a: [] }, { a: {} }],
    ['a number against its text', { a: 1 }, { a: '1' }],
    ['a longer list', [1], [1, null]],
    ['the same members in order, one with no value against null', { a: 1, b: undefined }, { a: 1, b: null }],
    ['the same members in order, a nested difference', { a: { b: [1, 'x'] }, c: true }, { a: { b: [1, 'y'] }, c: true }],
    ['texts and flags', { a: 'x', b: true }, { a: 'x', b: false }],
  ];
  it.each(cases)('agrees with the canonical texts on %s', (_name, a, b) => {
    const expected = canonicalJson(a) === canonicalJson(b);
    expect(canonicalEqual(a, b)).toBe(expected);
    expect(canonicalEqual(b, a)).toBe(expected);
  });
});
