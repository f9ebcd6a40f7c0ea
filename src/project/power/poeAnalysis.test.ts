import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { Port } from '../../library/types';
import { cable, device } from '../testFixtures';
import { analyzePoeGraph, peerPoeDrawWatts, poeClassWatts, poeDeviceRole } from './poeAnalysis';
import { samePowerInputs } from './powerInputs';
import { installPowerTypes } from './powerFixtures';
import { effectivePowerType } from './powerTypes';

beforeEach(() => {
  resetLibraryEntries();
  installPowerTypes();
});

const analyze = (devices: ReturnType<typeof device>[], cables: ReturnType<typeof cable>[]) => analyzePoeGraph(devices, cables, effectivePowerType);
const source = (analysis: ReturnType<typeof analyze>, id: string) => analysis.sources.find((s) => s.deviceId === id)!;

describe('PoE roles and the watts a cabled device draws', () => {
  it.each([
    ['a switch', device('d', 'poe-switch'), 'source'],
    ['a camera', device('d', 'poe-camera'), 'sink'],
    ['an injector', device('d', 'poe-injector'), 'passthrough'],
    ['a camera given a budget of its own', device('d', 'poe-camera', { customPoeSupplyWatts: 10 }), 'passthrough'],
    ['a switch whose budget is overridden to 0', device('d', 'poe-switch', { customPoeSupplyWatts: 0 }), 'none'],
    ['a product the library does not know', device('d', 'not-in-library'), 'unknown'],
  ])('%s is %s', (_name, d, role) => {
    expect(poeDeviceRole(d, effectivePowerType).role).toBe(role);
  });

  it('gives the watts of each class, 0 for any other', () => {
    expect(['PoE', 'PoE+', 'PoE++', 'PoE Ultra', 'PoE+++', '', undefined].map(poeClassWatts)).toEqual([12.95, 25.5, 51, 71, 0, 0, 0]);
  });

  const lanPort = (fields: Partial<Port>): Port => ({ id: 'lan', label: 'lan', type: 'lan', side: 'left', offset: 0.5, ...fields });
  it.each([
    ['its own draw', 'poe-camera', lanPort({}), [], 25.5],
    ['nothing once its power port is cabled to the mains', 'poe-camera', lanPort({}), [cable('m', ['cam', 'pwr'], ['ups', 'out'])], 0],
    ['the class of its port without a draw', 'poe-ap', lanPort({ poeClass: 'PoE++' }), [], 51],
    ['nothing from a port that gives power out', 'poe-ap', lanPort({ poeClass: 'PoE+', poeDirection: 'out' }), [], 0],
    ['nothing from a port of an unknown class', 'poe-ap', lanPort({ poeClass: 'PoE 9' }), [], 0],
    ['nothing without class or draw', 'passive', lanPort({}), [], 0],
  ])('a device draws %s', (_name, typeId, port, cables, watts) => {
    expect(peerPoeDrawWatts(effectivePowerType(device('cam', typeId)), port, 'cam', cables)).toBe(watts);
  });
});

describe('the PoE analysis of a project', () => {
  it('powers three 25.5 W cameras from a 60 W switch in cable order and reports the budget exceeded', () => {
    const devices = [device('sw', 'poe-switch'), device('c1', 'poe-camera'), device('c2', 'poe-camera'), device('c3', 'poe-camera')];
    const cables = [cable('k2', ['sw', 'p2'], ['c2', 'lan']), cable('k1', ['c1', 'lan'], ['sw', 'p1']), cable('k3', ['sw', 'p3'], ['c3', 'lan'])];
    const analysis = analyze(devices, cables);
    expect(source(analysis, 'sw')).toEqual({
      deviceId: 'sw',
      budgetWatts: 60,
      allocatedWatts: 76.5,
      remainingWatts: -16.5,
      overBudget: true,
      consumers: [{ deviceId: 'c2', watts: 25.5 }, { deviceId: 'c1', watts: 25.5 }, { deviceId: 'c3', watts: 25.5 }],
    });
    expect(analysis.warnings).toEqual([{ code: 'POE_BUDGET_EXCEEDED', deviceId: 'sw', budgetWatts: 60, allocatedWatts: 76.5 }]);
    expect(analysis.devices.get('c1')).toMatchObject({ poeReceivedWatts: 25.5, poeRequiredWatts: 25.5, poweredByDeviceId: 'sw', rootSourceId: 'sw', localPowerWatts: 20 });
    expect(analysis.devices.get('sw')).toMatchObject({ poeDeliveredWatts: 76.5, poeSupplyBudgetWatts: 60, localPowerWatts: 120 });
  });

  it('leaves out a camera with its own mains supply, and gives a camera on two switches to the first in device order', () => {
    const devices = [device('b', 'poe-switch'), device('a', 'poe-switch'), device('mains', 'poe-camera'), device('both', 'poe-camera'), device('ups', 'mains-box')];
    const cables = [cable('k1', ['a', 'p1'], ['both', 'lan']), cable('k2', ['b', 'p1'], ['both', 'lan']), cable('k3', ['b', 'p2'], ['mains', 'lan']), cable('k4', ['mains', 'pwr'], ['ups', 'pwr'])];
    const analysis = analyze(devices, cables);
    expect(source(analysis, 'b').consumers).toEqual([{ deviceId: 'both', watts: 25.5 }]);
    expect(source(analysis, 'a')).toMatchObject({ allocatedWatts: 0, consumers: [] });
    expect(analysis.devices.get('mains')).toMatchObject({ poweredByDeviceId: null, poeReceivedWatts: 0 });
    expect(analysis.warnings.map((w) => w.code)).toEqual(['POE_NO_SOURCE']);
  });

  it('passes power on through an injector with the switch as root, counting only what each delivers itself', () => {
    const devices = [device('sw', 'poe-switch'), device('inj', 'poe-injector'), device('cam', 'poe-camera'), device('ap', 'poe-ap')];
    const cables = [cable('k1', ['sw', 'p1'], ['inj', 'in']), cable('k2', ['inj', 'out'], ['cam', 'lan']), cable('k3', ['ap', 'lan'], ['inj', 'in'])];
    const analysis = analyze(devices, cables);
    expect(source(analysis, 'sw')).toMatchObject({ allocatedWatts: 6, consumers: [{ deviceId: 'inj', watts: 6 }, { deviceId: 'cam', watts: 25.5 }, { deviceId: 'ap', watts: 25.5 }] });
    expect(source(analysis, 'inj')).toMatchObject({ budgetWatts: 30, allocatedWatts: 51, remainingWatts: -21, overBudget: true, consumers: [] });
    expect(analysis.devices.get('cam')).toMatchObject({ poweredByDeviceId: 'inj', rootSourceId: 'sw' });
    // The access point has no draw of its own: what it requires is what its class gives.
    expect(analysis.devices.get('ap')).toMatchObject({ role: 'none', poeRequiredWatts: 25.5, poeReceivedWatts: 25.5 });
    // The cable that feeds the injector is not a loop.
    expect(analysis.warnings).toEqual([{ code: 'POE_BUDGET_EXCEEDED', deviceId: 'inj', budgetWatts: 30, allocatedWatts: 51 }]);
  });

  it('reports a loop of injectors once, and powers each device only once', () => {
    const devices = [device('sw', 'poe-switch'), device('i1', 'poe-injector'), device('i2', 'poe-injector')];
    const cables = [cable('k1', ['sw', 'p1'], ['i1', 'in']), cable('k2', ['i1', 'out'], ['i2', 'in']), cable('k3', ['i2', 'out'], ['sw', 'p2'])];
    const analysis = analyze(devices, cables);
    expect(analysis.warnings).toEqual([{ code: 'POE_CYCLE', deviceIds: ['sw', 'i1', 'i2', 'sw'] }]);
    expect(source(analysis, 'sw')).toMatchObject({ allocatedWatts: 6, consumers: [{ deviceId: 'i1', watts: 6 }, { deviceId: 'i2', watts: 6 }] });
  });

  it('skips cables with branch ends, ports facing the wrong way or of another kind, and reports in a fixed order', () => {
    const devices = [
      device('sw', 'poe-switch'),
      device('branched', 'poe-camera'),
      device('uplink', 'poe-camera'),
      device('video', 'poe-camera'),
      device('mystery', 'not-in-library'),
      device('lonely', 'not-in-library'),
    ];
    const cables = [
      cable('k1', ['sw', 'p1'], ['branched', 'lan'], { toEndpoints: [{ id: 'b1', deviceId: 'sw', portId: 'p4' }] }),
      cable('k2', ['sw', 'up'], ['uplink', 'lan']),
      cable('k3', ['sw', 'p2'], ['video', 'video']),
      cable('k4', ['sw', 'p3'], ['mystery', 'lan']),
      cable('k5', ['lonely', 'a'], ['gone', 'lan']),
    ];
    const analysis = analyze(devices, cables);
    expect(source(analysis, 'sw').allocatedWatts).toBe(0);
    expect(analysis.warnings).toEqual([
      { code: 'POE_NO_SOURCE', deviceId: 'branched' },
      { code: 'POE_NO_SOURCE', deviceId: 'uplink' },
      { code: 'POE_NO_SOURCE', deviceId: 'video' },
      { code: 'POE_UNRESOLVED_DEVICE', deviceId: 'mystery' },
    ]);
    expect(analysis.devices.get('mystery')).toMatchObject({ role: 'unknown', unresolvedType: true });
  });
});

describe('edits that leave the PoE analysis as it was', () => {
  const list = [device('sw', 'poe-switch'), device('cam', 'poe-camera')];
  it.each([
    ['a moved and renamed device', list.map((d, i) => (i === 1 ? { ...d, x: 300, label: 'Cam' } : d)), true],
    ['another product', list.map((d, i) => (i === 1 ? { ...d, typeId: 'poe-camera-hd' } : d)), false],
    ['a PoE draw set on the device', list.map((d, i) => (i === 1 ? { ...d, customPoeDrawWatts: 3 } : d)), false],
    ['a budget set on the device', list.map((d, i) => (i === 0 ? { ...d, customPoeSupplyWatts: 90 } : d)), false],
    ['ports of its own', list.map((d, i) => (i === 1 ? { ...d, customPorts: [] } : d)), false],
    ['the devices in another order, which decides who powers whom', [...list].reverse(), false],
    ['a device more', [...list, device('x', 'passive')], false],
  ])('%s: %s', (_name, after, same) => {
    expect(samePowerInputs(list, after)).toBe(same);
  });
});
