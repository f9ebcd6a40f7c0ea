import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { RackAccessory } from '../records';
import { cable, device } from '../testFixtures';
import { installPowerTypes } from './powerFixtures';
import { devicesInRack, rackHeatLoad, rackOutletNeeds, rackPoeBudgets, rackPowerTotals } from './rackPower';

beforeEach(() => {
  resetLibraryEntries();
  installPowerTypes();
});

const inRack = (id: string, typeId: string, rackPosition: number | null, fields = {}) => device(id, typeId, { rackId: 'r1', rackPosition, ...fields });
const strip = (id: string, fields: Partial<RackAccessory> = {}): RackAccessory =>
  ({ id, typeId: 'power-strip', rackId: 'r1', rackPosition: 40, rackColumn: 'full', ru: 1, label: 'Ciabatta', customText: '', logoDataUrl: null, logoFileId: null, ...fields }) as RackAccessory;
const mainsDevices = (n: number) => Array.from({ length: n }, (_, i) => inRack(`m${i + 1}`, 'mains-box', i + 1));

describe('devices and power of a rack', () => {
  it('lists the rack devices, drawer contents included, from the lowest unit, an unknown unit as 0', () => {
    const devices = [inRack('top', 'mains-box', 20), inRack('drawer', 'passive', null, { containerId: 'acc-1' }), device('elsewhere', 'mains-box', { rackId: 'r2', rackPosition: 1 }), inRack('low', 'mains-box', 3)];
    expect(devicesInRack(devices, 'r1').map((d) => d.id)).toEqual(['drawer', 'low', 'top']);
    expect(rackPowerTotals(devices, 'r1')).toEqual({ totalWatts: 80, btuPerHour: 80 * 3.412141633 });
    expect(rackHeatLoad(devices, 'r1')).toMatchObject({ knownWatts: 80, knownDeviceCount: 2, unknownDeviceCount: 1 });
  });

  it('sums every cable of a rack switch, a camera on two switches counting on both', () => {
    const devices = [inRack('a', 'poe-switch', 1, { label: 'Switch A' }), inRack('b', 'poe-switch', 2, { label: 'Switch B' }), device('cam', 'poe-camera', { label: 'Cam' }), device('mains', 'poe-camera'), device('ups', 'mains-box')];
    const cables = [
      cable('k1', ['a', 'p1'], ['cam', 'lan']),
      cable('k2', ['cam', 'lan'], ['b', 'p1'], { toEndpoints: [{ id: 'x', deviceId: 'mains', portId: 'lan' }] }),
      cable('k3', ['a', 'p2'], ['mains', 'lan']),
      cable('k4', ['mains', 'pwr'], ['ups', 'pwr']),
      cable('k5', ['a', 'p3'], ['gone', 'lan']),
      cable('k6', ['a', 'p4'], ['cam', 'lan']),
      cable('k7', ['a', 'p4'], ['cam', 'lan']),
    ];
    const [a, b] = rackPoeBudgets(devices, cables, 'r1');
    expect(a).toEqual({ deviceId: 'a', label: 'Switch A', supplyWatts: 60, usedWatts: 76.5, remainingWatts: -16.5, overBudget: true, draws: [1, 2, 3].map(() => ({ deviceId: 'cam', label: 'Cam', watts: 25.5 })) });
    expect(b).toMatchObject({ usedWatts: 25.5, remainingWatts: 34.5, overBudget: false });
  });

  it.each([
    ['9 mains devices, 8 a strip', mainsDevices(9), 8, [], { outletCount: 9, stripCount: 2, outletsPerStrip: 8, capacity: null, shortfall: null }],
    ['one strip without a stated outlet count', mainsDevices(9), 8, [strip('s1')], { outletCount: 9, stripCount: 1, outletsPerStrip: null, capacity: 8, shortfall: 1 }],
    ['two strips, one of 6 outlets', mainsDevices(9), 8, [strip('s1', { outletCount: 6 }), strip('s2')], { stripCount: 2, capacity: 14, shortfall: 0 }],
    ['a strip in another rack and a shelf', mainsDevices(3), 8, [strip('s1', { rackId: 'r2' }), strip('s2', { typeId: 'shelf' })], { stripCount: 1, outletsPerStrip: 8, capacity: null }],
    ['a rack value of 0', mainsDevices(9), 0, [], { stripCount: 2, outletsPerStrip: 8 }],
    ['a rack value that is no number', mainsDevices(9), 'many', [], { stripCount: 2, outletsPerStrip: 8 }],
    ['a rack value of 2.6', mainsDevices(9), 2.6, [], { stripCount: 3, outletsPerStrip: 3 }],
    ['a negative rack value', mainsDevices(2), -4, [], { stripCount: 2, outletsPerStrip: 1 }],
    ['nothing that needs an outlet', [inRack('p', 'passive', 1)], 8, [], { outletCount: 0, stripCount: 0 }],
  ])('outlets: %s', (_name, devices, perStrip, accessories, expected) => {
    expect(rackOutletNeeds(devices, [], 'r1', perStrip, accessories)).toMatchObject(expected);
  });

  it('needs no outlet for a device a switch of this rack powers, but one for a device powered from another rack', () => {
    const devices = [inRack('sw', 'poe-switch', 1), inRack('cam', 'poe-camera', 2), device('far', 'poe-switch', { rackId: 'r2' }), inRack('cam2', 'poe-camera', 3)];
    const cables = [cable('k1', ['sw', 'p1'], ['cam', 'lan']), cable('k2', ['far', 'p1'], ['cam2', 'lan'])];
    const needs = rackOutletNeeds(devices, cables, 'r1');
    expect(needs.devices.map((d) => d.deviceId)).toEqual(['sw', 'cam2']);
    expect(needs.outletCount).toBe(2);
  });
});
