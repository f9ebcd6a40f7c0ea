import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import type { DeviceType, Port } from '../../library/types';
import { setFloors, setZones } from '../catalogue/stores';
import type { Connection, Device } from '../records';
import { ProjectStoreCore } from '../storeCore';
import { buildOperations } from '../storeOperations';
import { cable, device, installSyntheticTypes } from '../testFixtures';
import { copyPortCompatible, planZoneWiringCopy, portNumberOf } from './zoneWiringCopy';

const lan = (label: string, id = `p${label}`): Port => ({ id, label, type: 'lan', side: 'left', offset: 0.5 });
const TYPES: DeviceType[] = [
  { id: 'test-switch-8', name: 'Test switch 8', category: 'custom', width: 120, height: 60, color: '#333', ru: 1, ports: ['1', '2', '3', '4', '5', '6', '7', '8'].map((n) => lan(n)) },
  { id: 'test-camera', name: 'Test camera', category: 'custom', width: 60, height: 40, color: '#333', ru: 0, ports: [lan('LAN', 'lan')] },
  { id: 'test-display', name: 'Test display', category: 'custom', width: 60, height: 40, color: '#333', ru: 0, ports: [lan('LAN', 'lan')] },
];

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes(TYPES);
  setZones([]);
  setFloors([]);
});

const inZone = (zone: string) => ({ zone, zoneId: null });
const sw = (id: string, zone: string) => device(id, 'test-switch-8', inZone(zone));
const cam = (id: string, zone: string) => device(id, 'test-camera', inZone(zone));
const display = (id: string, zone: string) => device(id, 'test-display', inZone(zone));

/** Zone A is wired; zone B holds the same kinds of devices; C is a third zone with a shared switch. */
function rooms(extraDevices: Device[] = [], extraCables: Connection[] = []) {
  const devices = [sw('swA', 'A'), cam('camA', 'A'), display('dispA', 'A'), sw('swB', 'B'), cam('camB', 'B'), display('dispB', 'B'), sw('core', 'C'), ...extraDevices];
  const connections = [cable('c1', ['camA', 'lan'], ['swA', 'p5']), cable('c2', ['dispA', 'lan'], ['core', 'p1']), ...extraCables];
  return { devices, connections };
}

const plan = (p: { devices: Device[]; connections: Connection[] }, settings = {}) => planZoneWiringCopy(p.devices, p.connections, 'A', 'B', [], settings, []);

describe('zone wiring copy plan', () => {
  it('moves an end whose port is taken to the free port with the nearest number, lower first', () => {
    // swB port 5 is taken by a cable from zone C; ports 4 and 6 are both one away.
    const p = rooms([cam('camC', 'C')], [cable('busy', ['camC', 'lan'], ['swB', 'p5'])]);
    const result = plan(p);
    expect(result.ok).toBe(true);
    expect(result.creatable).toHaveLength(2);
    expect(result.creatable[0]).toMatchObject({ fromDeviceId: 'camB', toDeviceId: 'swB', toPortId: 'p4', toPortMoved: true, fromPortMoved: false, sourceConnectionId: 'c1', fromZone: 'B', toZone: 'B' });
  });

  it('keeps an end outside the source zone on the same device, on a free port', () => {
    const result = plan(rooms());
    expect(result.creatable[1]).toMatchObject({ fromDeviceId: 'dispB', toDeviceId: 'core', toPortId: 'p2', externalTo: true, externalFrom: false });
  });

  it('skips ambiguous devices and split cables without blocking the others', () => {
    const p = rooms([cam('camA2', 'A')], [cable('c3', ['camA2', 'lan'], ['swA', 'p6']), cable('split', ['swA', 'p7'], ['core', 'p3'], { toEndpoints: [{ deviceId: 'core', portId: 'p4' }] })]);
    const result = plan(p);
    expect(result.ok).toBe(true);
    expect(result.creatable.map((c) => c.sourceConnectionId)).toEqual(['c2']);
    expect(result.skipped.map((s) => [s.connection.id, s.blocking, s.reason])).toEqual([
      ['c1', false, 'più di un dispositivo dello stesso tipo in "A" — non è chiaro quale replicare'],
      ['c3', false, 'più di un dispositivo dello stesso tipo in "A" — non è chiaro quale replicare'],
      ['split', false, 'cavo diviso (con diramazioni): non viene copiato, ricrealo a mano'],
    ]);
  });

  it('blocks the copy when a template code cannot be made, with the copy wording', () => {
    const result = plan(rooms(), { cableCodeTemplate: { tokens: ['SRC_DEVICE', 'N'], separator: '-', pad: 2 } });
    expect(result.ok).toBe(false);
    expect(result.blocked.map((s) => s.reason)).toEqual([
      'Impossibile copiare il cavo: manca il codice per "Dispositivo partenza".',
      'Impossibile copiare il cavo: manca il codice per "Dispositivo partenza".',
    ]);
  });

  it('gives each planned cable its template code and never plans two cables on one port', () => {
    const p = rooms();
    p.devices = p.devices.map((d) => ({ ...d, uniqueCode: d.id.toUpperCase() }));
    p.connections.push(cable('c4', ['camA', 'lan'], ['swA', 'p6']));
    // c4 reuses camA's port only in this fixture; its copy must not take camB's port twice.
    const result = plan(p, { cableCodeTemplate: { tokens: ['SRC_DEVICE', 'N'], separator: '-', pad: 2 } });
    expect(result.creatable.map((c) => c.code)).toEqual(['CAMB-01', 'DISPB-01']);
    expect(result.blocked.map((s) => s.connection.id)).toEqual(['c4']);
  });

  it('applies nothing when a planned port was taken after planning', () => {
    const p = rooms();
    const core = new ProjectStoreCore({ devices: p.devices, connections: p.connections });
    const ops = buildOperations(core);
    const result = plan(p);
    expect(result.creatable).toHaveLength(2);
    expect(ops.addConnection('camB', 'lan', 'swB', 'p8', 'lan').ok).toBe(true);
    const before = core.getState().connections;
    ops.applyZoneWiringCopy(result);
    expect(core.getState().connections).toBe(before);
  });
});

describe('port matching', () => {
  it.each([
    ['an all-digit label', { label: '12' }, 'whatever', 12],
    ['trailing digits of the display name', { label: 'LAN 3' }, 'LAN 3', 3],
    ['a repeated label numbered in its display name', { label: 'OUT' }, 'OUT · 2', 2],
    ['no digits at all', { label: 'LAN' }, 'LAN', null],
  ])('numbers a port by %s', (_name, port, display, expected) => {
    expect(portNumberOf(port, display)).toBe(expected);
  });

  it.each([
    ['the same type and no connector', lan('1'), lan('2'), true],
    ['another port type', lan('1'), { ...lan('2'), type: 'video' }, false],
    ['another PoE direction', { ...lan('1'), poeDirection: 'out' }, lan('2'), false],
    ['one named XLR variant against another derived from the label', { id: 'a', label: 'IN', type: 'audio', side: 'left', offset: 0, connector: 'xlr-3m' }, { id: 'b', label: 'IN', type: 'audio', side: 'left', offset: 0 }, false],
    ['a named variant equal to the derived one', { id: 'a', label: 'OUT', type: 'audio', side: 'left', offset: 0, connector: 'xlr-3m' }, { id: 'b', label: 'OUT 2', type: 'audio', side: 'left', offset: 0 }, true],
  ] as Array<[string, Port, Port, boolean]>)('compares %s', (_name, a, b, expected) => {
    expect(copyPortCompatible(a, b)).toBe(expected);
  });
});
