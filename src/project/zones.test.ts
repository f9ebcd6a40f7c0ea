import { describe, expect, it } from 'vitest';
import { device, cable } from './testFixtures';
import {
  NO_ZONE,
  devicePositionInView,
  devicesByZoneRow,
  isDeviceVisibleOnSchematic,
  isPinnedOnlyVisible,
  newCableEndpointZones,
  portDisplayNames,
  visibleConnections,
  zoneRows,
} from './zones';

const zones = [
  { id: 'zA', name: 'Sala', floor: 'P1' },
  { id: 'zB', name: 'Sala', floor: 'P2' },
  { id: 'zC', name: 'Ufficio' },
];

describe('zone views', () => {
  const guest = device('d', 'x', { zone: 'Sala', zoneId: 'zA', extraZones: ['zB'] });
  it.each([
    [['zB'], true, true],
    [['zA'], true, false],
    [[], false, false],
    [null, true, false],
  ])('with filter %j the device is visible %s, a guest %s', (filter, visible, isGuest) => {
    expect(isDeviceVisibleOnSchematic(guest, filter)).toBe(visible);
    expect(isPinnedOnlyVisible(guest, filter)).toBe(isGuest);
  });

  it('a device kept off the schematic still shows as a guest', () => {
    const off = { ...guest, onSchematic: false };
    expect(isDeviceVisibleOnSchematic(off, ['zA'])).toBe(false);
    expect(isDeviceVisibleOnSchematic(off, ['zB'])).toBe(true);
  });

  it('hides a cable between two guests and shows one between a guest and a home device', () => {
    const g2 = device('g2', 'x', { zoneId: 'zA', zone: 'Sala', extraZones: ['zB'] });
    const home = device('h', 'x', { zoneId: 'zB', zone: 'Sala' });
    const cables = [cable('gg', ['d', 'p1'], ['g2', 'p1']), cable('gh', ['d', 'p2'], ['h', 'p1'])];
    expect(visibleConnections([guest, g2, home], cables, ['zB']).map((c) => c.id)).toEqual(['gh']);
  });

  it('places a guest at its per-zone position stored by id or by name', () => {
    const byName = { ...guest, extraPositions: { Sala: { x: 7, y: 8 } } };
    expect(devicePositionInView(byName, ['zB'], zones)).toEqual({ x: 7, y: 8 });
    expect(devicePositionInView(byName, ['zC'], zones)).toEqual({ x: 0, y: 0 });
    const byId = { ...guest, extraPositions: { zB: { x: 3, y: 4 } } };
    expect(devicePositionInView(byId, ['zB'], zones)).toEqual({ x: 3, y: 4 });
  });
});

describe('zone rows', () => {
  it('labels repeated names with their floor and lists an ambiguous device under both', () => {
    const devices = [device('amb', 'x', { zone: 'Sala' }), device('free', 'x', { zone: 'Cantina' }), device('none', 'x')];
    const rows = zoneRows(devices, zones);
    expect(rows.map((r) => r.label)).toEqual(['Cantina', 'P1 — Sala', 'P2 — Sala', 'Ufficio', NO_ZONE]);
    const grouped = devicesByZoneRow(devices, zones).byRowKey;
    expect(grouped.get('zA')).toEqual([{ device: devices[0], ambiguous: true }]);
    expect(grouped.get('zB')).toEqual([{ device: devices[0], ambiguous: true }]);
  });

  it('a new cable drawn while one catalogue zone is filtered takes that zone at both ends', () => {
    const from = device('a', 'x', { zone: 'Ufficio', zoneId: 'zC' });
    expect(newCableEndpointZones(['zA'], zones, from, from)).toEqual({ fromZone: 'Sala', toZone: 'Sala', fromZoneId: 'zA', toZoneId: 'zA' });
    expect(newCableEndpointZones(null, zones, from, device('b', 'x'))).toEqual({ fromZone: 'Ufficio', toZone: '', fromZoneId: 'zC', toZoneId: null });
  });
});

describe('port display names', () => {
  const p = (id: string, label: string, side: string) => ({ id, label, side, type: 'lan', offset: 0.5 });
  it('numbers repeated labels per side when they sit on several sides, else per label', () => {
    const names = portDisplayNames([p('a', 'LAN', 'left'), p('b', 'LAN', 'right'), p('c', 'LAN', 'left'), p('d', 'IN', 'top'), p('e', 'IN', 'top'), p('f', 'OUT', 'top')]);
    expect(names.map((n) => n.display)).toEqual(['IN · 1', 'IN · 2', 'LAN · Sinistra 1', 'LAN · Sinistra 2', 'LAN · Destra 1', 'OUT']);
  });

  it('orders labels by the exact value of long numbers, and "01" beside "1" by side', () => {
    const ports = [p('a', 'SN 9007199254740993', 'top'), p('b', 'SN 9007199254740992', 'top'), p('c', 'Ch 01', 'right'), p('d', 'Ch 1', 'left')];
    expect(portDisplayNames(ports).map((n) => n.id)).toEqual(['d', 'c', 'b', 'a']);
  });
});
