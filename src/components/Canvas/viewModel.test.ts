import { describe, expect, it } from 'vitest';
import type { EffectiveDeviceType } from '../../library/deviceTypes';
import { makeDeviceRecord } from '../../project/deviceRecords';
import type { Connection, Device } from '../../project/records';
import { NO_ZONE, zoneRows, type ZoneRecord } from '../../project/zones';
import { createViewModelDerivation, everyZoneFilter, undisplaced, type ViewModelInputs } from './viewModel';

const zones: ZoneRecord[] = [
  { id: 'z-sala', name: 'Sala' },
  { id: 'z-palco', name: 'Palco' },
];
const types: Record<string, Partial<EffectiveDeviceType>> = {
  cam: { category: 'security', ports: [{ id: 'lan', label: 'LAN', type: 'lan', side: 'left', offset: 0.5 }] },
  amp: { category: 'av', ports: [{ id: 'in', label: 'IN', type: 'audio', side: 'left', offset: 0.5 }] },
  bare: { category: '', ports: [] },
};
const resolveType = (d: Device) => ({ width: 100, height: 50, ...types[d.typeId] }) as EffectiveDeviceType;

function dev(id: string, typeId: string, zone: ZoneRecord | null, extra: Partial<Device> = {}): Device {
  return { ...makeDeviceRecord({ id, typeId, label: id, x: 10, y: 20, zone: zone?.name, zoneId: zone?.id }), ...extra };
}
const cable = (id: string, from: string, to: string, extra: Partial<Connection> = {}): Connection => ({
  id,
  fromDeviceId: from,
  fromPortId: 'lan',
  toDeviceId: to,
  toPortId: 'in',
  type: 'lan',
  code: id,
  physicalCableTypeId: null,
  manualPoints: null,
  layoutRoute: null,
  locked: false,
  ...extra,
});

function inputs(devices: Device[], connections: Connection[], zoneFilter: string[], extra: Partial<ViewModelInputs> = {}): ViewModelInputs {
  return {
    devices,
    connections,
    zones,
    zoneRows: zoneRows(devices, zones),
    zoneFilter,
    hiddenCableTypes: [],
    printAreaView: null,
    drag: null,
    dimmedCategories: [],
    attenuatedDeviceIds: null,
    resolveType,
    ...extra,
  };
}

const ids = (list: ReadonlyArray<{ id: string }>) => list.map((x) => x.id);

describe('the schematic view model', () => {
  const cam = dev('cam', 'cam', zones[0]);
  const amp = dev('amp', 'amp', zones[1]);
  // A guest of Sala: lives in Palco, pinned into Sala with a position and a rotation of its own there.
  const guest = dev('guest', 'amp', zones[1], { extraZones: ['z-sala'], extraPositions: { 'z-sala': { x: 500, y: 600 } }, extraRotations: { 'z-sala': 90 } });
  const offCanvas = dev('off', 'cam', zones[0], { onSchematic: false });
  const devices = [cam, amp, guest, offCanvas];

  it('shows the filtered zones, places guests where that zone has them, and keeps only cables between shown devices', () => {
    const connections = [
      cable('c-shown', 'cam', 'guest', { manualPointsByZone: { 'z-sala': [{ x: 1, y: 2 }] } }),
      cable('c-to-palco', 'cam', 'amp'),
      cable('c-gone', 'cam', 'dev-missing'),
      cable('c-off', 'cam', 'off'),
      cable('c-spare', '', '', { fromDeviceId: null, toDeviceId: null, spare: true }),
    ];
    const model = createViewModelDerivation()(inputs(devices, connections, ['z-sala']));
    expect(ids(model.visibleDevices)).toEqual(['cam', 'guest']);
    expect(model.visibleDevices[1]).toMatchObject({ x: 500, y: 600, rotation: 90 });
    expect(model.visibleDevices[0]).toBe(cam);
    expect(ids(model.shownCables)).toEqual(['c-shown']);
    expect(model.shownCables[0].manualPoints).toEqual([{ x: 1, y: 2 }]);
  });

  it('an empty filter shows nothing; a print-area view shows every zone, and only its chosen devices', () => {
    expect(createViewModelDerivation()(inputs(devices, [], [])).visibleDevices).toEqual([]);
    const withoutZone = dev('loose', 'bare', null);
    const all = [...devices, withoutZone];
    expect(everyZoneFilter(zoneRows(all, zones))).toEqual([NO_ZONE, 'z-palco', 'Palco', 'z-sala', 'Sala']);
    const derive = createViewModelDerivation();
    expect(ids(derive(inputs(all, [], [], { printAreaView: { deviceIds: null } })).visibleDevices)).toEqual(['cam', 'amp', 'guest', 'loose']);
    expect(ids(derive(inputs(all, [], [], { printAreaView: { deviceIds: ['amp', 'loose'] } })).visibleDevices)).toEqual(['amp', 'loose']);
  });

  it('hides cables of hidden signal types, shows dragged devices displaced, and dims by category or filter', () => {
    const connections = [cable('lan-1', 'cam', 'amp'), cable('aud-1', 'amp', 'cam', { type: 'audio' })];
    const derive = createViewModelDerivation();
    const model = derive(
      inputs(devices, connections, ['z-sala', 'z-palco'], {
        hiddenCableTypes: ['lan'],
        drag: { deviceIds: new Set(['amp']), dx: 5, dy: -5 },
        dimmedCategories: ['security'],
        attenuatedDeviceIds: new Set(['guest']),
      }),
    );
    expect(ids(model.shownCables)).toEqual(['aud-1']);
    const shownAmp = model.visibleDevices.find((d) => d.id === 'amp')!;
    expect(shownAmp).toMatchObject({ x: 15, y: 15 });
    // The displaced copy leads back to the record it was made from; other records are their own.
    expect([undisplaced(shownAmp), undisplaced(cam)]).toEqual([amp, cam]);
    expect(undisplaced(shownAmp)).toBe(amp);
    expect([...(model.dimmedDeviceIds ?? [])].sort()).toEqual(['cam', 'guest']);
    expect(model.categoriesInView).toEqual(['av', 'security']);
    expect(derive(inputs(devices, connections, ['z-sala'])).dimmedDeviceIds).toBeNull();
  });

  it('lists every port type in use in the project, shown or not, and every used port', () => {
    const model = createViewModelDerivation()(inputs(devices, [cable('x', 'cam', 'amp', { toEndpoints: [{ deviceId: 'guest', portId: 'in' }] })], ['z-sala']));
    expect(model.legendTypes).toEqual(['lan', 'audio']);
    expect(model.occupiedPorts).toEqual(new Set(['cam\u0000lan', 'amp\u0000in', 'guest\u0000in']));
  });

  it('keeps the identity of unchanged devices, cables and lists across derivations', () => {
    const derive = createViewModelDerivation();
    const connections = [cable('c1', 'cam', 'guest')];
    const first = derive(inputs(devices, connections, ['z-sala']));
    const again = derive(inputs(devices, connections, ['z-sala']));
    expect(again.visibleDevices).toBe(first.visibleDevices);
    expect(again.shownCables).toBe(first.shownCables);
    expect(again.devicesInView).toBe(first.devicesInView);

    // Another device changes: the guest's placed record and the cable stay the same objects.
    const moved = { ...cam, x: 99 };
    const next = derive(inputs([moved, amp, guest, offCanvas], connections, ['z-sala']));
    expect(next.visibleDevices).not.toBe(first.visibleDevices);
    expect(next.visibleDevices[1]).toBe(first.visibleDevices[1]);
    expect(next.shownCables[0]).toBe(connections[0]);
  });

  it.each([[['z-sala']], [['z-sala', 'z-palco']]])('position writes move after move (zone filter %j) derive what a fresh derivation derives, resolving no type and keeping the cables they do not touch', (zoneFilter) => {
    const connections = [
      cable('c1', 'cam', 'amp'),
      cable('c2', 'guest', 'cam', { manualPointsByZone: { 'z-sala': [{ x: 1, y: 2 }, { x: 3, y: 4 }] } }),
      cable('c3', 'amp', 'off'),
    ];
    // As a drag writes them: each step replaces the devices it names, the zone rows stay the same list.
    const rows = zoneRows(devices, zones);
    let resolved = 0;
    const counting = (d: Device) => {
      resolved += 1;
      return resolveType(d);
    };
    const steps: Array<(list: Device[]) => Device[]> = [
      (list) => list.map((d) => (d.id === 'cam' ? { ...d, x: d.x + 5 } : d)),
      (list) => list.map((d) => (d.id === 'cam' ? { ...d, x: d.x + 5, y: d.y - 2 } : d)),
      (list) => list.map((d) => (d.id === 'guest' ? { ...d, extraPositions: { 'z-sala': { x: 510, y: 590 } } } : d)),
      (list) => list.map((d) => (d.id === 'guest' ? { ...d, extraPositions: {}, x: 42 } : d)),
      (list) => list.map((d) => (d.id === 'off' ? { ...d, x: 7 } : d)),
      // Not a move: the label changes, then moves go on.
      (list) => list.map((d) => (d.id === 'amp' ? { ...d, label: 'Finale' } : d)),
      (list) => list.map((d) => (d.id === 'amp' ? { ...d, y: 90 } : d)),
      (list) => list.slice(0, 3),
    ];
    const derive = createViewModelDerivation();
    let list = devices;
    const first = inputs(list, connections, zoneFilter, { zoneRows: rows, resolveType: counting });
    let shown = derive(first).shownCables;
    for (const step of steps) {
      const next = step(list);
      const moved = new Set(next.filter((d, i) => d !== list[i]).map((d) => d.id));
      const onlyMoves = next.length === list.length && next.every((d, i) => d === list[i] || d.label === list[i].label);
      list = next;
      const given = { ...first, devices: list };
      resolved = 0;
      const model = derive(given);
      // The legend and the categories come from the types, which a move does not change.
      expect(resolved === 0).toBe(onlyMoves);
      expect(model).toEqual(createViewModelDerivation()(given));
      for (const c of model.shownCables) if (!moved.has(c.fromDeviceId!) && !moved.has(c.toDeviceId!)) expect(c).toBe(shown.find((s) => s.id === c.id));
      shown = model.shownCables;
    }
  });

  it('a drag move after move, among other changes, derives what a fresh derivation of the same inputs derives', () => {
    const connections = [cable('c1', 'cam', 'amp'), cable('c2', 'amp', 'guest', { type: 'audio' }), cable('c3', 'guest', 'cam')];
    const moved = [{ ...cam, x: 70 }, amp, guest, offCanvas];
    // Each step changes only what it names; everything else is the very same object as before.
    const steps: Array<Partial<ViewModelInputs>> = [
      { drag: { deviceIds: new Set(['amp']), dx: 3, dy: 1 } },
      { drag: { deviceIds: new Set(['amp']), dx: 9, dy: -4 } },
      { dimmedCategories: ['av'] },
      { drag: { deviceIds: new Set(['amp', 'guest']), dx: 0, dy: 0 } },
      { drag: { deviceIds: new Set(['cam', 'guest']), dx: -2, dy: 7 }, zoneFilter: ['z-sala'] },
      { drag: { deviceIds: new Set(['cam', 'guest']), dx: -3, dy: 7 } },
      { devices: moved, zoneRows: zoneRows(moved, zones) },
      { hiddenCableTypes: ['audio'], attenuatedDeviceIds: new Set(['cam']) },
      { drag: null },
    ];
    const derive = createViewModelDerivation();
    let given = inputs(devices, connections, ['z-sala', 'z-palco']);
    for (const step of steps) {
      given = { ...given, ...step };
      expect(derive(given)).toEqual(createViewModelDerivation()(given));
    }
  });
});
