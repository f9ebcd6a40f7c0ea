import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { device } from '../testFixtures';
import { btuPerWatt, deviceHeatLoad, heatLoadSummary, round2 } from './heatLoad';
import { installPowerTypes } from './powerFixtures';

beforeEach(() => {
  resetLibraryEntries();
  installPowerTypes();
});

describe('heat load of devices', () => {
  it.each([
    ['its stated maximum', device('d', 'mains-box'), 40, 'EXPLICIT_WATTS_MAX'],
    ['its own override before the type', device('d', 'mains-box', { customWattsMax: 55 }), 55, 'EXPLICIT_WATTS_MAX'],
    ['an override of 0, which is known', device('d', 'mains-box', { customWattsMax: 0 }), 0, 'EXPLICIT_WATTS_MAX'],
    ['the PoE draw when no maximum is stated', device('d', 'poe-injector'), 6, 'POE_DRAW_FALLBACK'],
    ['a PoE draw set on the device itself', device('d', 'passive', { customPoeDrawWatts: 7 }), 7, 'POE_DRAW_FALLBACK'],
    ['nothing without maximum or draw', device('d', 'passive'), null, 'UNKNOWN'],
    ['nothing for a product the library does not know', device('d', 'not-in-library'), null, 'UNKNOWN'],
  ])('takes %s', (_name, d, watts, source) => {
    const load = deviceHeatLoad(d);
    expect([load.heatWatts, load.source]).toEqual([watts, source]);
    expect(load.btuPerHour).toBe(watts === null ? null : watts * btuPerWatt);
  });

  it('turns 100 W into 341.2141633 BTU/h and rounds to two decimals', () => {
    expect(100 * btuPerWatt).toBeCloseTo(341.2141633, 9);
    expect([round2(341.2141633), round2(-16.555), round2(2)]).toEqual([341.21, -16.55, 2]);
  });

  it('sums only the known figures and counts the unknown ones', () => {
    const summary = heatLoadSummary([device('a', 'mains-box', { label: 'A' }), device('b', 'passive', { label: 'B' }), device('c', 'poe-injector', { label: 'C' }), device('z', 'mains-box', { customWattsMax: 0 })]);
    expect(summary).toMatchObject({ knownWatts: 46, knownDeviceCount: 3, unknownDeviceCount: 1 });
    expect(summary.knownBtuPerHour).toBeCloseTo(46 * 3.412141633, 9);
    expect(summary.devices.map((d) => [d.deviceId, d.label, d.heatWatts])).toEqual([['a', 'A', 40], ['b', 'B', null], ['c', 'C', 6], ['z', 'z', 0]]);
  });
});
