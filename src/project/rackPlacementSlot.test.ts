import { describe, expect, it } from 'vitest';
import { rackPlacementSlot, type RackOccupant } from './rackRules';
import type { RackColumn } from './records';

const occ = (id: string, rackPosition: number, ru: number, column: RackColumn = 'full'): RackOccupant => ({ kind: 'device', id, rackPosition, ru, column });

describe('the slot of a placement', () => {
  it.each([
    ['2U at U41 of an empty 42U rack', [], 41, 2, { column: 'full' }],
    ['2U at U42 goes past the bottom', [], 42, 2, null],
    ['unit 0 is outside', [], 0, 1, null],
    ['1U beside a 1U left half of the same start', [occ('a', 10, 1, 'left')], 10, 1, { column: 'right' }],
    ['1U beside a 1U right half takes the left', [occ('a', 10, 1, 'right')], 10, 1, { column: 'left' }],
    ['1U where a 2U half starts', [occ('a', 10, 2, 'left')], 10, 1, null],
    ['1U in the second unit of a 2U half', [occ('a', 10, 2, 'left')], 11, 1, null],
    ['a full-width neighbour', [occ('a', 10, 1)], 10, 1, null],
    ['both halves taken', [occ('a', 10, 1, 'left'), occ('b', 10, 1, 'right')], 10, 1, null],
    ['right under an occupant', [occ('a', 10, 2)], 12, 1, { column: 'full' }],
  ])('%s', (_name, occupants: RackOccupant[], unit, ru, expected) => {
    expect(rackPlacementSlot(occupants, 42, unit, ru)).toEqual(expected);
  });

  it('ignores the occupant being moved, so a block may move one unit down over its own place', () => {
    const occupants = [occ('a', 10, 2)];
    expect(rackPlacementSlot(occupants, 42, 11, 2)).toBeNull();
    expect(rackPlacementSlot(occupants, 42, 11, 2, { kind: 'device', id: 'a' })).toEqual({ column: 'full' });
    expect(rackPlacementSlot(occupants, 42, 11, 2, { kind: 'accessory', id: 'a' })).toBeNull();
  });

  it('never leaves two occupants sharing a unit, whatever is dropped where', async () => {
    const { rackOverlaps } = await import('./rackRules');
    let seed = 7;
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return seed / 2147483648;
    };
    for (let round = 0; round < 40; round += 1) {
      const totalU = 8 + Math.floor(random() * 20);
      const devices: Array<{ id: string; typeId: string; rackId: string; rackPosition: number; rackColumn: RackColumn; customRu: number; containerId: null }> = [];
      for (let drop = 0; drop < 60; drop += 1) {
        const ru = 1 + Math.floor(random() * 3);
        const unit = Math.floor(random() * (totalU + 2));
        const occupants = devices.map((d) => occ(d.id, d.rackPosition, d.customRu, d.rackColumn));
        const slot = rackPlacementSlot(occupants, totalU, unit, ru);
        if (slot) devices.push({ id: `d${drop}`, typeId: 'none', rackId: 'r', rackPosition: unit, rackColumn: slot.column, customRu: ru, containerId: null });
      }
      const found = rackOverlaps(devices as never, [], 'r', totalU);
      expect(found.overlapping).toEqual([]);
      expect(found.outOfBounds).toEqual([]);
    }
  });
});
