import { describe, expect, it } from 'vitest';
import { nextVlanNumber } from './newVlan';

const numbers = (list: number[]) => list.map((number) => ({ number }));
const tens = Array.from({ length: 409 }, (_, i) => (i + 1) * 10);

describe('the number of a new VLAN', () => {
  it.each([
    ['none', [], 10],
    ['10, 20 and 40', [10, 20, 40], 30],
    ['every ten', tens, 1],
    ['every ten and 1 to 3', [...tens, 1, 2, 3], 4],
    ['every valid ID', Array.from({ length: 4094 }, (_, i) => i + 1), null],
  ])('with %s used is %s', (_, used, expected) => {
    expect(nextVlanNumber(numbers(used as number[]))).toBe(expected);
  });
});
