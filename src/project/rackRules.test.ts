import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../library/libraryEntries';
import { rackOccupancyFindings, rackOverlaps } from './rackRules';
import { reduceProjectStep as step } from './reducer';
import type { RackAccessory, RackColumn } from './records';
import { device, installSyntheticTypes, project } from './testFixtures';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const racked = (id: string, ru: number, position: number, column: RackColumn = 'full') =>
  device(id, 'test-box-1u', { rackId: 'r1', rackPosition: position, rackColumn: column, customRu: ru });

describe('rack overlaps', () => {
  it.each([
    ['half-width side by side, same start and height', [racked('a', 2, 10, 'left'), racked('b', 2, 10, 'right')], [], 0],
    ['half-width side by side, different heights', [racked('a', 1, 10, 'left'), racked('b', 2, 10, 'right')], [], 1],
    ['full over half', [racked('a', 2, 10), racked('b', 1, 11, 'left')], [], 1],
    ['stacked without touching', [racked('a', 2, 10), racked('b', 1, 12)], [], 0],
  ])('%s', (_name, devices, accessories: RackAccessory[], overlapUnits) => {
    const findings = rackOccupancyFindings(devices, accessories, 'r1', 42);
    const values = [...findings.overlap.values()];
    expect(values.length ? values[0] : 0).toBe(overlapUnits);
    expect(rackOverlaps(devices, accessories, 'r1', 42).overlapping.length).toBe(overlapUnits ? 2 : 0);
  });

  it.each([
    [42, 1],
    [0, 1],
    [41, 0],
  ])('a 2-unit device at unit %i of a 42-unit rack has %i unit(s) outside', (position, outside) => {
    const findings = rackOccupancyFindings([racked('a', 2, position)], [], 'r1', 42);
    expect(findings.capacity.get('r1|device:a') ?? 0).toBe(outside);
  });

  it('counts accessories and keys overlaps by the sorted pair', () => {
    const acc = { id: 'acc-1', typeId: 'shelf', rackId: 'r1', rackPosition: 5, rackColumn: 'full', ru: 2, label: '', customText: '', logoDataUrl: null, logoFileId: null } as RackAccessory;
    const findings = rackOccupancyFindings([racked('z', 1, 6)], [acc], 'r1', 42);
    expect([...findings.overlap.entries()]).toEqual([['r1|accessory:acc-1|device:z', 1]]);
  });
});

describe('rack actions', () => {
  it('unassigning a rack deletes its accessories and takes out the devices inside them', () => {
    const acc = { id: 'acc-1', typeId: 'drawer', rackId: 'r1', rackPosition: 5, rackColumn: 'full', ru: 2, label: '', customText: '', logoDataUrl: null, logoFileId: null } as RackAccessory;
    const s = project({ devices: [racked('a', 1, 1), device('b', 'test-box-0u', { rackId: 'r1', containerId: 'acc-1' }), racked('c', 1, 1)], rackAccessories: [acc] });
    s.devices[2] = { ...s.devices[2], rackId: 'r2' };
    const next = step(s, { type: 'UNASSIGN_RACK', rackId: 'r1' });
    expect(next.rackAccessories).toEqual([]);
    expect(next.devices.map((d) => [d.rackId, d.containerId])).toEqual([
      [null, null],
      [null, null],
      ['r2', null],
    ]);
  });

  it('a device placed into a container takes the rack of that accessory', () => {
    const acc = { id: 'acc-1', typeId: 'drawer', rackId: 'r9', rackPosition: 5, rackColumn: 'full', ru: 2, label: '', customText: '', logoDataUrl: null, logoFileId: null } as RackAccessory;
    const next = step(project({ devices: [racked('a', 1, 3)], rackAccessories: [acc] }), { type: 'SET_DEVICE_CONTAINER', id: 'a', containerId: 'acc-1' });
    expect(next.devices[0]).toMatchObject({ containerId: 'acc-1', rackId: 'r9', rackPosition: null });
  });

  it('a rack slot without a rack clears position and column', () => {
    const next = step(project({ devices: [racked('a', 1, 3, 'left')] }), { type: 'SET_DEVICE_RACK_SLOT', id: 'a', rackId: null, rackPosition: 7, rackColumn: 'right' });
    expect(next.devices[0]).toMatchObject({ rackId: null, rackPosition: null, rackColumn: 'full' });
  });
});
