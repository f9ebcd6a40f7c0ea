import { describe, expect, it } from 'vitest';
import { device } from '../../../project/testFixtures';
import { unplacedByZone, zoneListing } from './deviceListing';

const drawings = new Set(['dw']);
const devices = [
  device('a', 'test-box-1u', { label: 'Cam 10', zone: 'Hall' }),
  device('b', 'test-box-1u', { label: 'Cam 2', zone: 'Hall', layoutDrawingId: 'dw', layoutX: 1, layoutY: 1 }),
  // On a plan that was deleted: still to place.
  device('c', 'test-box-1u', { label: 'Mic', zone: 'Stage', layoutDrawingId: 'gone', layoutX: 1, layoutY: 1 }),
  device('d', 'test-box-1u', { label: 'Spk', zone: 'Stage', extraZones: ['Hall'] }),
  device('e', 'test-box-1u', { label: 'Amp', zone: '' }),
];
const zones = [
  { id: 'z-stage', name: 'Stage', floor: 'Ground' },
  { id: 'z-hall', name: 'Hall', floor: 'First' },
];
const floors = [
  { id: 'f0', name: 'Ground' },
  { id: 'f1', name: 'First' },
];

describe('the devices column', () => {
  it('groups the devices still to place by zone in floor order; one on a missing plan counts as not placed', () => {
    const groups = unplacedByZone(devices, drawings, zones, floors);
    expect(groups.map((g) => [g.zoneKey, g.items.map((d) => d.id)])).toEqual([
      ['Stage', ['c', 'd']],
      ['Hall', ['a']],
      ['Senza zona', ['e']],
    ]);
  });

  it('with a zone: its devices (extra zones too) in natural order, the placed count, then the others still to place', () => {
    const listing = zoneListing(devices, 'Hall', drawings);
    expect(listing.devices.map((r) => [r.device.id, r.placed])).toEqual([
      ['b', true],
      ['a', false],
      ['d', false],
    ]);
    expect(listing.placedCount).toBe(1);
    expect(listing.unplacedElsewhere.map((d) => d.id)).toEqual(['e', 'c']);
  });
});
