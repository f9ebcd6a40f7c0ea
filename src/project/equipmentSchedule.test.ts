import { beforeEach, describe, expect, it } from 'vitest';
import { getDeviceType, getEffectiveDeviceType } from '../library/deviceTypes';
import { setCustomDeviceTypes } from '../library/libraryEntries';
import { buildEquipmentScheduleRows, equipmentCellText, filterEquipmentRows, searchEquipmentRows, sortEquipmentRows, type EquipmentScheduleRow, type KitEquipmentRow } from './equipmentSchedule';
import type { Device, KitInstance } from './records';
import { device, SYNTHETIC_TYPES } from './testFixtures';
import { zoneDisplayWithFloor } from './zones';

const KIT_TYPE = { id: 'test-kit', name: 'Kit sala', category: 'kit', description: 'Kit completo', manufacturer: 'ACME', partNumber: 'K-1', width: 100, height: 60, color: '#111111', ru: 0, ports: [] };
beforeEach(() => setCustomDeviceTypes([...SYNTHETIC_TYPES, KIT_TYPE]));

const kit = (id: string, components: Array<[string, string | null]>, productTypeId: string = 'test-kit'): KitInstance => ({ id, productTypeId, code: null, components: components.map(([role, deviceId]) => ({ role, deviceId })) });

function rows(devices: Device[], kitInstances: KitInstance[] = [], extra: Partial<Parameters<typeof buildEquipmentScheduleRows>[0]> = {}) {
  return buildEquipmentScheduleRows({ devices, kitInstances, racks: [], zonesCatalog: [], floorsCatalog: [], getEffectiveDeviceType, getDeviceType, zoneLabelWithFloorCode: zoneDisplayWithFloor, ...extra });
}

describe('equipment schedule rows', () => {
  it('lists a kit once per product type, with its members counted and the incomplete kit noted', () => {
    const devices = [device('a', 'test-box-1u', { kitInstanceId: 'k1', kitRole: 'Display' }), device('b', 'test-box-0u', { kitInstanceId: 'k2', kitRole: 'Display' }), device('c')];
    const [loose, row] = rows(devices, [kit('k1', [['Display', 'a'], ['Player', 'x1']]), kit('k2', [['Display', 'b'], ['Player', null]])]) as [EquipmentScheduleRow, KitEquipmentRow];
    expect(loose).toMatchObject({ kind: 'device', id: 'c', quantity: 1, status: 'ok', zone: 'Senza zona' });
    expect(row).toMatchObject({ kind: 'kit', id: 'kit-product:test-kit', label: 'Kit sala', partNumber: 'K-1', quantity: 2, completeCount: 1, incompleteCount: 1, firstDeviceId: 'a' });
    expect(row.roleSummary).toEqual([{ role: 'Display', expected: 2, present: 2 }, { role: 'Player', expected: 2, present: 1 }]);
    // k1's player is not a device of the project: an integrity issue makes the row corrupt.
    expect(row.status).toBe('corrupt');
  });

  it.each([
    { name: 'a device naming a kit that does not list it', devices: [device('a', 'test-box-1u', { kitInstanceId: 'k1' })], kits: [kit('k1', [['R', null]])], expected: [['a', 'corrupt'], ['kit-product:test-kit', 'corrupt']] },
    { name: 'two complete kits and one with a missing member', devices: [], kits: [kit('k1', [['R', null]]), kit('k2', [['R', null]])], expected: [['kit-product:test-kit', 'incomplete']] },
    { name: 'kits without product type get a row each', devices: [], kits: [kit('k1', [], ''), kit('k2', [], '')], expected: [['kit-product:__no-product-type__:k1', 'ok'], ['kit-product:__no-product-type__:k2', 'ok']] },
  ])('$name', ({ devices, kits, expected }) => {
    expect(rows(devices, kits).map((r) => [r.id, r.status])).toEqual(expected);
  });

  it('labels kits without product type and kits of an unknown type', () => {
    const [none, unknown] = rows([], [kit('k9', [], ''), kit('k1', [], 'nowhere')]);
    expect(none.label).toBe('Kit non disponibile (k9)');
    expect(none.partNumber).toBe('');
    expect(unknown).toMatchObject({ label: 'Dispositivo sconosciuto', partNumber: 'nowhere' });
    expect(unknown.category).toBe(getDeviceType('nowhere').category);
  });

  it('gives an empty rack name for a rack that is gone, and heat labels from the device power', () => {
    const [gone, kept] = rows([device('a', 'test-box-1u', { rackId: 'r-gone', customWattsMax: 12.5 }), device('b', 'test-box-1u', { rackId: 'r1' })], [], { racks: [{ id: 'r1', name: 'Rack A' }] });
    expect(gone).toMatchObject({ rackName: '', heatWattsLabel: '12.5 W', btuPerHourLabel: '43 BTU/h' });
    expect(kept.rackName).toBe('Rack A');
  });
});

describe('equipment schedule view logic', () => {
  const build = () => rows([device('a', 'test-box-1u', { label: 'Cam 10' }), device('b', 'test-box-1u', { label: 'Cam 2' })], [kit('k1', [['PLAYER', null]]), kit('k2', [['X', null]]), kit('k3', [['X', null]])]);
  let list: EquipmentScheduleRow[] = [];
  beforeEach(() => {
    list = build();
  });

  it('sorts labels in natural order and quantities as numbers', () => {
    expect(sortEquipmentRows(list, 'label', 'asc').map((r) => r.label)).toEqual(['Cam 2', 'Cam 10', 'Kit sala']);
    expect(sortEquipmentRows(list, 'quantity', 'desc').map((r) => r.quantity)).toEqual([3, 1, 1]);
  });

  it('finds a kit row by a role typed in another case', () => {
    expect(searchEquipmentRows(list, ' player ').map((r) => r.id)).toEqual(['kit-product:test-kit']);
  });

  it('filters the zone column on "—" to keep only kit rows: a device without zone reads "Senza zona"', () => {
    expect(equipmentCellText(list[0], 'zone')).toBe('Senza zona');
    expect(filterEquipmentRows(list, new Map([['zone', new Set(['—'])]])).map((r) => r.kind)).toEqual(['kit']);
    expect(filterEquipmentRows(list, new Map([['zone', new Set<string>()]]))).toEqual([]);
  });
});
