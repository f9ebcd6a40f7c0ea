import { describe, expect, it } from 'vitest';
import type { DeviceType } from '../../library/types';
import { productChoiceLabel, searchProducts } from './productSearch';

const type = (id: string, fields: Partial<DeviceType> = {}): DeviceType => ({ id, name: `Box ${id}`, category: 'custom', width: 100, height: 60, color: '#333333', ru: 0, ports: [], ...fields });
const many = Array.from({ length: 31 }, (_, i) => type(`t${i + 1}`, { manufacturer: 'Acme', model: `M-${i + 1}` }));
const ids = (result: ReturnType<typeof searchProducts>) => (result.kind === 'found' ? result.types.map((t) => t.id) : result.kind);

describe('searching a product to replace with', () => {
  it.each([
    ['one character is too short', ' a ', 'too-short'],
    ['maker and model read as one text', 'acme m-3', ['t3', 't30', 't31']],
    ['the part number counts, in any case', 'PN-77', ['pn']],
  ])('%s', (_name, query, expected) => {
    const types = [...many, type('pn', { partNumber: 'pn-77' })];
    expect(ids(searchProducts(types, query, () => true))).toEqual(expected);
  });

  it('shows the first 30 matches and says there are more; the excluded type never shows', () => {
    const all = searchProducts(many, 'acme', () => true);
    expect(all.kind === 'found' && [all.types.length, all.truncated]).toEqual([30, true]);
    const withoutOne = searchProducts(many, 'acme', (t) => t.id !== 't1');
    expect(withoutOne.kind === 'found' && [withoutOne.types.length, withoutOne.truncated, withoutOne.types[0].id]).toEqual([30, false, 't2']);
  });

  it.each([
    [{ manufacturer: 'Acme', model: 'RB-4', partNumber: 'AC-1' }, 'Acme · RB-4 · AC-1'],
    [{ manufacturer: 'Acme' }, 'Acme · Box x'],
    [{ partNumber: 'AC-1' }, 'Box x · AC-1'],
    [{}, 'Box x'],
  ])('names %o as "%s"', (fields, label) => {
    expect(productChoiceLabel(type('x', fields))).toBe(label);
  });
});
