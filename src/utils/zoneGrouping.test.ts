import { describe, expect, it } from 'vitest';
import { groupByZone, groupZonesByFloor, NO_ZONE, sortZoneKeys } from './zoneGrouping';

const zones = [
  { id: 'z10', name: 'Zona 10', floor: 'Piano 1' },
  { id: 'z2', name: 'Zona 2', floor: 'Piano 1' },
  { id: 'zt', name: 'Terrazza', floor: 'Tetto' },
  { id: 'zg', name: 'Garage', floor: 'Interrato' },
];
const floors = [{ name: 'Interrato' }, { name: 'Piano 1' }];

describe('zone grouping', () => {
  it('groups by catalogue floor, then zones on unknown floors under "Senza piano"', () => {
    expect(groupZonesByFloor(zones, floors).map((g) => [g.label, g.zones.map((z) => z.id)])).toEqual([
      ['Interrato', ['zg']],
      ['Piano 1', ['z2', 'z10']],
      ['Senza piano', ['zt']],
    ]);
  });

  it('makes one unlabelled group without floors, and none without zones', () => {
    expect(groupZonesByFloor(zones, []).map((g) => g.label)).toEqual([null]);
    expect(groupZonesByFloor([], floors)).toEqual([]);
  });

  it('sorts keys by floor, then label, with the no-zone key last', () => {
    expect(sortZoneKeys([NO_ZONE, 'z10', 'Terrazza', 'z2', 'zg', 'libera'], zones, floors)).toEqual(['zg', 'z2', 'z10', 'libera', 'Terrazza', NO_ZONE]);
  });

  it('groups items per zone with floor-prefixed labels, items in natural order', () => {
    const devices = [
      { id: 'a', label: 'Cam 10', zone: 'z2' },
      { id: 'b', label: 'Cam 9', zone: 'z2' },
      { id: 'c', label: 'Ups', zone: null },
    ];
    const groups = groupByZone(devices, zones, floors, (d) => d.label, (d) => d.id, (d) => d.zone);
    expect(groupByZone(devices, { zonesCatalog: zones, floorsCatalog: floors, labelOf: (d) => d.label, zoneKeyOf: (d) => d.zone })).toEqual(groups);
    expect(groups.map((g) => [g.label, g.items.map((d) => d.id)])).toEqual([
      ['Piano 1 · Zona 2', ['b', 'a']],
      [NO_ZONE, ['c']],
    ]);
  });
});
