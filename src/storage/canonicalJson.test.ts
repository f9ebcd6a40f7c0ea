import { describe, expect, it } from 'vitest';
import { canonicalJson } from './canonicalJson';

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
});
