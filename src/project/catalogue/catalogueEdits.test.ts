import { describe, expect, it } from 'vitest';
import { device } from '../testFixtures';
import { parseCableStartNumber, zoneCommitPatch, zoneDeletion, devicesOfZone } from './catalogueEdits';

const zones = [
  { id: 'z1', name: 'Sala', floor: 'PT' },
  { id: 'z2', name: 'Regia', floor: 'PT' },
  { id: 'z3', name: 'Regia', floor: 'P1' },
];

describe('zone edits', () => {
  it.each([
    ['', undefined],
    ['abc', undefined],
    ['-3', 0],
    ['7.6', 8],
    ['12', 12],
  ])('start number typed as %j is stored as %j', (typed, stored) => {
    expect(parseCableStartNumber(typed)).toBe(stored);
  });

  it('keeps the old name for an empty one and removes an empty prefix', () => {
    expect(zoneCommitPatch(zones[0], { name: '  ', floor: 'P1', code: 'S', cablePrefix: ' ', cableStartNumber: '' })).toEqual({
      name: 'Sala',
      floor: 'P1',
      code: 'S',
      cablePrefix: undefined,
      cableStartNumber: undefined,
    });
  });

  it('deleting a zone clears the devices assigned to it and unpins the pinned one, touching nothing else', () => {
    const devices = [
      device('a', 'test-box-1u', { zone: 'Sala', zoneId: 'z1' }),
      device('b', 'test-box-1u', { zone: 'Sala', zoneId: null }),
      device('c', 'test-box-1u', { zone: 'Altro', zoneId: null, extraZones: ['z1'] }),
      device('d', 'test-box-1u', { zone: 'Regia', zoneId: null }),
    ];
    expect(zoneDeletion(devices, zones, 'z1')).toEqual({ cleared: ['a', 'b'], unpinned: ['c'] });
  });

  it('a device whose zone name matches two zones belongs to neither', () => {
    const devices = [device('d', 'test-box-1u', { zone: 'Regia', zoneId: null })];
    expect(devicesOfZone(devices, zones, 'z2')).toEqual([]);
    expect(devicesOfZone(devices, zones, 'z3')).toEqual([]);
    expect(zoneDeletion(devices, zones, 'z2')).toEqual({ cleared: [], unpinned: [] });
  });
});
