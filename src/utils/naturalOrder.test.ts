import { describe, expect, it } from 'vitest';
import { naturalCompare, naturalCompareIds, sortByNumber, sortNatural } from './naturalOrder';

const sign = (n: number) => Math.sign(n);

describe('naturalCompare', () => {
  it.each([
    ['Zona 2', 'Zona 10', -1],
    ['rack', 'Rack', 0],
    ['A', 'A1', -1],
    ['01', '1', 0],
    ['città 3', 'Citta 3', 0],
    ['CB-9', 'CB-10', -1],
    ['SN 123456789012345678901', 'SN 123456789012345678902', -1],
    [null, '', 0],
    ['b', 'a', 1],
  ])('%j vs %j', (a, b, expected) => {
    expect(sign(naturalCompare(a, b))).toBe(expected);
  });

  it('falls back to the ids on equal labels, then to the ids as plain text', () => {
    expect(sign(naturalCompareIds('01', '1', 'b', 'a'))).toBe(1);
    expect(sign(naturalCompareIds('x', 'x', 'id-02', 'id-2'))).toBe(-1);
  });
});

describe('sortNatural and sortByNumber', () => {
  it('sorts a copy by label, ties by id', () => {
    const list = [{ id: 'z2', n: 'Zona 10' }, { id: 'z1', n: 'Zona 2' }, { id: 'z0', n: 'zona 2' }];
    expect(sortNatural(list, (z) => z.n).map((z) => z.id)).toEqual(['z0', 'z1', 'z2']);
    expect(list[0].id).toBe('z2');
  });

  it('puts numbered records first, by number, then the unnumbered by name', () => {
    const records = [
      { id: 'a', name: 'Senza numero' },
      { id: 'b', name: 'Dieci', number: 10 },
      { id: 'c', name: 'Due', number: '2' },
      { id: 'd', name: 'Altro', number: 'x' },
    ];
    expect(sortByNumber(records).map((r) => r.id)).toEqual(['c', 'b', 'd', 'a']);
  });
});
