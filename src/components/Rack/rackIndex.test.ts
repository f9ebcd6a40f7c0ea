import { describe, expect, it } from 'vitest';
import type { RackOccupant } from '../../project/rackRules';
import type { Device, RackAccessory } from '../../project/records';
import { indexByRack, schemaRows } from './rackIndex';

const occ = (id: string, rackPosition: number | null, ru: number, column: RackOccupant['column'] = 'full'): RackOccupant => ({ kind: 'device', id, rackPosition, ru, column });

describe('schema rows', () => {
  it('makes empty units, full blocks and split rows from the top', () => {
    const rows = schemaRows([occ('a', 2, 2), occ('b', 5, 1, 'left'), occ('c', 5, 1, 'right'), occ('d', 7, 1, 'right')], 8);
    expect(rows.map((r) => (r.kind === 'full' ? `${r.unit}:${r.occupant.id}×${r.span}` : r.kind === 'split' ? `${r.unit}:${r.left?.id ?? '+'}|${r.right?.id ?? '+'}` : `${r.unit}`))).toEqual([
      '1', '2:a×2', '4', '5:b|c', '6', '7:+|d', '8',
    ]);
  });

  it('draws junk positions as empty units without throwing', () => {
    const rows = schemaRows([occ('a', null, 1), occ('b', Number.NaN, 1), occ('c', 0, 1), occ('d', 3, Number.NaN), occ('e', 1.5, 1)], 3);
    expect(rows.map((r) => r.kind)).toEqual(['empty', 'empty', 'empty']);
    expect(schemaRows([], Number.NaN)).toEqual([]);
  });

  it('clips a block running past the bottom to the rack', () => {
    expect(schemaRows([occ('a', 3, 4)], 4)).toEqual([
      { kind: 'empty', unit: 1, span: 1 },
      { kind: 'empty', unit: 2, span: 1 },
      { kind: 'full', unit: 3, span: 2, occupant: occ('a', 3, 4) },
    ]);
  });
});

describe('the index of racks', () => {
  const d = (id: string, rackId: string | null) => ({ id, rackId }) as Device;
  const a = (id: string, rackId: string | null) => ({ id, rackId }) as RackAccessory;

  it('keeps the lists of a rack that did not change', () => {
    const one = d('1', 'r1');
    const two = d('2', 'r2');
    const drawer = a('x', 'r1');
    const first = indexByRack([one, two, d('3', null)], [drawer]);
    const moved = { ...two, rackPosition: 4 } as Device;
    const second = indexByRack([one, moved], [drawer], first);
    expect(second.get('r1')!.devices).toBe(first.get('r1')!.devices);
    expect(second.get('r1')!.accessories).toBe(first.get('r1')!.accessories);
    expect(second.get('r2')!.devices).not.toBe(first.get('r2')!.devices);
    expect(second.get('r2')!.devices).toEqual([moved]);
  });
});
