import { describe, expect, it } from 'vitest';
import type { Rack } from '../../project/catalogue/stores';
import { rackSequence } from './rackSequence';

const rack = (id: string, name: string, zone: string): Rack => ({ id, name, totalU: 12, zone });
// Two floors: the Sala is on the ground floor, the Regia on the first; a rack names its zone by id.
const zones = [
  { id: 'z-regia', name: 'Regia', floor: 'Primo' },
  { id: 'z-sala', name: 'Sala', floor: 'Terra' },
];
const floors = [{ id: 'f0', name: 'Terra' }, { id: 'f1', name: 'Primo' }] as never;
const racks = [rack('r1', 'Rack 10', 'z-regia'), rack('r2', 'Rack 2', 'z-regia'), rack('r3', 'Rack S', 'z-sala'), rack('r4', 'Rack X', '')];
const regia = { key: 'z-regia', name: 'Regia' };

describe('rackSequence', () => {
  it.each([
    ['without a working zone, every rack zone by zone in floor order', 'r1', null, ['r3', 'r2', 'r1', 'r4']],
    ['a rack of the working zone steps through that zone alone', 'r1', regia, ['r2', 'r1']],
    ['a rack of another zone steps through every rack', 'r3', regia, ['r3', 'r2', 'r1', 'r4']],
  ])('%s', (_, rackId, zone, ids) => {
    expect(rackSequence(rackId, racks, zone, zones, floors).map((r) => r.id)).toEqual(ids);
  });
});
