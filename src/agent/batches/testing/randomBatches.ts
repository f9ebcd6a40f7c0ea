// Seeded random projects and batches for property tests: projects that keep the model's rules (one
// cable end per port, racks without shared units), and batches that mostly make sense for them,
// with now and then a stale expectation, a missing object or a malformed value.

import { makeDeviceRecord } from '../../../project/deviceRecords';
import { initialProjectState, type Connection, type Device, type ProjectState, type RackAccessory, type RackColumn } from '../../../project/records';
import type { ApplyCatalogue } from '../apply/applyCatalogue';
import { TEST_TYPES } from './batchFixtures';

export type Random = () => number;

export const pick = <T>(random: Random, items: ReadonlyArray<T>): T => items[Math.floor(random() * items.length)];
const chance = (random: Random, p: number) => random() < p;
const int = (random: Random, min: number, max: number) => min + Math.floor(random() * (max - min + 1));

export const RANDOM_ZONES = [
  { id: 'z1', name: 'Sala' },
  { id: 'z2', name: 'Regia' },
  { id: 'z3', name: 'Locale tecnico' },
];
const RACKS = [
  { id: 'r42', name: 'Rack A', totalU: 42 },
  { id: 'r10', name: 'Rack B', totalU: 10 },
];
const PORTS_OF = (typeId: string): string[] => (TEST_TYPES[typeId]?.ports ?? []).map((p) => p.id);

export function randomCatalogue(random: Random): ApplyCatalogue {
  return {
    types: TEST_TYPES,
    zones: RANDOM_ZONES,
    floors: [],
    racks: RACKS,
    compatiblePairs: [['speaker', 'speaker-terminal']],
    cableTypes: [],
    limits: chance(random, 0.2) ? { devicesMax: int(random, 20, 60), connectionsMax: int(random, 10, 40) } : undefined,
  };
}

/** A project of a few dozen devices, racked without overlaps, cabled without a port used twice. */
export function randomProject(random: Random): ProjectState {
  const devices: Device[] = [];
  const count = int(random, 8, 40);
  const nextUnit = new Map<string, number>(RACKS.map((r) => [r.id, 1]));
  for (let i = 0; i < count; i += 1) {
    const typeId = pick(random, ['box-1u', 'box-1u', 'box-2u', 'plate-0u', 'no-height']);
    const zone = chance(random, 0.8) ? pick(random, RANDOM_ZONES) : null;
    let device = makeDeviceRecord({ id: `d${i}`, typeId, x: int(random, -500, 500), y: int(random, -500, 500), label: chance(random, 0.9) ? `D${i}` : '', zone: zone?.name, zoneId: zone?.id });
    if (typeId !== 'no-height' && chance(random, 0.4)) {
      const rack = pick(random, RACKS);
      const position = nextUnit.get(rack.id)!;
      const height = TEST_TYPES[typeId].ru as number;
      if (position + Math.max(height, 1) - 1 <= rack.totalU) {
        const contained = chance(random, 0.15);
        device = { ...device, rackId: rack.id, rackPosition: position, rackColumn: 'full', containerId: contained ? 'host' : null };
        if (!contained) nextUnit.set(rack.id, position + Math.max(height, 1));
      }
    }
    if (chance(random, 0.1)) device = { ...device, extraZones: ['z2'], extraRotations: { z2: 90 }, extraPositions: { z2: { x: 1, y: 1 } } };
    devices.push(device);
  }
  const rackAccessories: RackAccessory[] = RACKS.filter(() => chance(random, 0.5)).map((rack) => ({
    id: `acc-${rack.id}`,
    typeId: 'blank-panel',
    rackId: rack.id,
    rackPosition: nextUnit.get(rack.id)!,
    rackColumn: 'full' as RackColumn,
    ru: 1,
    label: '',
    customText: '',
    logoDataUrl: null,
    logoFileId: null,
  }));
  const free = devices.flatMap((d) => PORTS_OF(d.typeId).map((port) => [d.id, port] as [string, string]));
  const connections: Connection[] = [];
  const takeFree = () => free.splice(Math.floor(random() * free.length), 1)[0];
  for (let i = 0; free.length >= 2 && i < count; i += 1) {
    const [from, to] = [takeFree(), takeFree()];
    const cable: Connection = {
      id: `c${i}`,
      fromDeviceId: from[0],
      fromPortId: from[1],
      toDeviceId: to[0],
      toPortId: to[1],
      type: 'lan',
      code: chance(random, 0.8) ? `${pick(random, ['SA', 'RE', 'LT'])}-${chance(random, 0.5) ? 'S-' : ''}${String(int(random, 1, 30)).padStart(2, '0')}` : '',
      physicalCableTypeId: null,
      manualPoints: null,
      layoutRoute: null,
      locked: false,
    };
    if (free.length > 0 && chance(random, 0.15)) {
      const [deviceId, portId] = takeFree();
      cable.toEndpoints = [{ id: `b${i}`, deviceId, portId }];
    }
    if (chance(random, 0.3)) cable.lengthMeters = pick(random, [12, 12.5, 0]);
    connections.push(cable);
  }
  return {
    ...initialProjectState,
    devices,
    connections,
    rackAccessories,
    cableNumberingMode: chance(random, 0.2) ? 'triciclo' : 'zone',
    cableCodeTemplate: chance(random, 0.2) ? { tokens: ['TYPE', 'N'] } : null,
  };
}

interface Known {
  devices: Array<{ target: { id: string } | { ref: string }; typeId: string; device?: Device }>;
  cables: Array<{ target: { id: string } | { ref: string }; cable?: Connection }>;
}

const junk = (random: Random): unknown => pick(random, [null, 0, -1, 61, 1e6, 2.5, '', ' ', 'a b', 'x'.repeat(200), {}, [], { id: 'zz' }, { ref: 'nope' }, true]);

/** Units in use per rack and ports in use, so that most generated operations can succeed. */
class Occupancy {
  private readonly units = new Map<string, Set<number>>();
  private readonly ports = new Set<string>();

  constructor(state: ProjectState) {
    for (const d of state.devices) if (d.rackId && !d.containerId) this.take(d.rackId, d.rackPosition as number, Math.max(TEST_TYPES[d.typeId]?.ru ?? 1, 1));
    for (const a of state.rackAccessories) this.take(a.rackId as string, a.rackPosition as number, a.ru);
    for (const c of state.connections) for (const [d, p] of [[c.fromDeviceId, c.fromPortId], [c.toDeviceId, c.toPortId], ...(c.toEndpoints ?? []).map((b) => [b.deviceId, b.portId])]) this.ports.add(`${d}/${p}`);
  }

  take(rackId: string, position: number, height: number): void {
    const used = this.units.get(rackId) ?? new Set<number>();
    for (let u = position; u < position + height; u += 1) used.add(u);
    this.units.set(rackId, used);
  }

  freePosition(random: Random, rackId: string, totalU: number, height: number): number | null {
    const used = this.units.get(rackId) ?? new Set<number>();
    const free = Array.from({ length: totalU - height + 1 }, (_, i) => i + 1).filter((p) => Array.from({ length: height }, (_, k) => p + k).every((u) => !used.has(u)));
    return free.length === 0 ? null : pick(random, free);
  }

  freePort(random: Random, deviceKey: string, typeId: string): string | null {
    const free = PORTS_OF(typeId).filter((p) => !this.ports.has(`${deviceKey}/${p}`));
    if (free.length === 0) return null;
    const port = pick(random, free);
    this.ports.add(`${deviceKey}/${port}`);
    return port;
  }
}

const keyOf = (target: { id: string } | { ref: string }) => ('id' in target ? target.id : `ref:${target.ref}`);

/** A batch for the project, as an agent might send it: mostly sound, now and then not. */
export function randomBatchInput(random: Random, state: ProjectState, { allowCreation = false, malformed = 0.25, flawed = 0.03 } = {}): { ops: unknown[] } {
  const known: Known = {
    devices: state.devices.map((d) => ({ target: { id: d.id }, typeId: d.typeId, device: d })),
    cables: state.connections.map((c) => ({ target: { id: c.id }, cable: c })),
  };
  const occupancy = new Occupancy(state);
  const flaw = () => chance(random, flawed);
  const createdZones: string[] = [];
  const createdFloors: string[] = [];
  const ops: Array<Record<string, unknown>> = [];
  const length = int(random, 1, 25);
  const zoneRef = () => (flaw() ? 'z9' : chance(random, 0.2) ? null : pick(random, RANDOM_ZONES).id);
  const expectFor = <T>(entry: { target: object }, value: T) => ('id' in entry.target ? { expect: value } : {});
  const mountable = () => known.devices.filter((d) => flaw() || d.typeId === 'box-1u' || d.typeId === 'box-2u');
  for (let i = 0; i < length; i += 1) {
    const kind = pick(random, ['addDevice', 'addDevice', 'renameDevice', 'setDeviceZone', 'setRackSlot', 'setRackSlot', 'addConnection', 'addConnection', 'setConnectionFields', ...(allowCreation ? ['createZone', 'createRack', 'createFloor'] : [])]);
    const device = known.devices.length > 0 ? pick(random, known.devices) : null;
    const stale = flaw();
    switch (kind) {
      case 'addDevice': {
        const ref = `n${i}`;
        const typeId = flaw() ? pick(random, ['kit', 'missing', 'blank', 'no-height']) : pick(random, ['box-1u', 'box-2u', 'plate-0u']);
        ops.push({ op: 'addDevice', ref, typeId, x: int(random, -100, 100), y: 0, ...(chance(random, 0.5) ? { label: ` Nuovo ${i} ` } : {}), zoneId: zoneRef() });
        known.devices.push({ target: { ref }, typeId });
        break;
      }
      case 'renameDevice':
        if (!device) break;
        ops.push({ op: 'renameDevice', device: device.target, label: `Nome ${i}`, ...expectFor(device, { label: stale ? 'altro' : (device.device?.label ?? '') }) });
        if (device.device) device.device = { ...device.device, label: `Nome ${i}` };
        break;
      case 'setDeviceZone': {
        if (!device) break;
        const zoneId = chance(random, 0.2) ? 'z2' : zoneRef();
        ops.push({ op: 'setDeviceZone', device: device.target, zoneId, ...expectFor(device, { zoneId: stale ? 'z9' : (device.device?.zoneId ?? null) }) });
        if (device.device) device.device = { ...device.device, zoneId };
        break;
      }
      case 'setRackSlot': {
        const candidates = mountable();
        if (candidates.length === 0) break;
        const target = pick(random, candidates);
        const rack = chance(random, 0.2) ? null : flaw() ? { id: 'r99', totalU: 42 } : pick(random, RACKS);
        const height = Math.max(TEST_TYPES[target.typeId]?.ru ?? 1, 1);
        // Now and then a place that may be taken, which the application must refuse.
        const position = rack === null ? null : chance(random, 0.3) ? int(random, 1, rack.totalU) : occupancy.freePosition(random, rack.id, rack.totalU, height);
        if (rack !== null && position === null) break;
        if (rack !== null) occupancy.take(rack.id, position as number, height);
        ops.push({
          op: 'setRackSlot',
          device: target.target,
          rackId: rack?.id ?? null,
          rackPosition: position,
          rackColumn: rack === null || chance(random, 0.6) ? 'full' : pick(random, ['left', 'right']),
          ...expectFor(target, { rackId: target.device?.rackId ?? null, rackPosition: stale ? 3 : (target.device?.rackPosition ?? null) }),
        });
        if (target.device) target.device = { ...target.device, rackId: rack?.id ?? null, rackPosition: position };
        break;
      }
      case 'addConnection': {
        // Cables gather on the last few devices, so that ends of one batch meet.
        const near = () => pick(random, known.devices.slice(-4));
        const [device, other] = known.devices.length > 0 ? [near(), chance(random, 0.5) ? near() : pick(random, known.devices)] : [null, null];
        if (!device || !other) break;
        const port = (entry: Known['devices'][number]) =>
          flaw() ? pick(random, ['p1', 'p9', 'v1']) : chance(random, 0.3) ? pick(random, PORTS_OF(entry.typeId).concat('p1')) : occupancy.freePort(random, keyOf(entry.target), entry.typeId);
        const [from, to] = [port(device), port(other)];
        if (from === null || to === null) break;
        const ref = `k${i}`;
        ops.push({ op: 'addConnection', ref, from: { device: device.target, port: from }, to: { device: other.target, port: to } });
        known.cables.push({ target: { ref } });
        break;
      }
      case 'setConnectionFields': {
        if (known.cables.length === 0) break;
        const cable = pick(random, known.cables);
        const fields = chance(random, 0.5) ? { lengthMeters: pick(random, [12, 4, null]) } : { route: 'Canalina', notes: 'riga 1\nriga 2' };
        const current = Object.fromEntries(Object.keys(fields).map((name) => [name, stale ? 99 : ((cable.cable as Record<string, unknown> | undefined)?.[name] ?? null)]));
        ops.push({ op: 'setConnectionFields', connection: cable.target, fields, ...expectFor(cable, current) });
        if (cable.cable) cable.cable = { ...cable.cable, ...fields };
        break;
      }
      case 'createFloor': {
        const name = flaw() && createdFloors.length > 0 ? createdFloors[0] : `Piano ${i}`;
        ops.push({ op: 'createFloor', ref: `f${i}`, name, code: `P${i}` });
        createdFloors.push(name);
        break;
      }
      case 'createZone': {
        const name = flaw() ? 'Sala' : `Aula ${i}`;
        ops.push({ op: 'createZone', ref: `z${i}`, name, floorName: createdFloors.length > 0 && chance(random, 0.7) ? pick(random, createdFloors) : '', code: `A${i}` });
        createdZones.push(name);
        break;
      }
      case 'createRack':
        ops.push({ op: 'createRack', ref: `r${i}`, name: `Rack ${i}`, totalU: int(random, 1, 60), zoneName: createdZones.length > 0 && chance(random, 0.7) ? pick(random, createdZones) : flaw() ? 'Altrove' : '' });
        break;
    }
  }
  if (ops.length > 0 && chance(random, malformed)) {
    const op = pick(random, ops);
    const keys = Object.keys(op);
    const key = pick(random, [...keys, 'extra']);
    if (chance(random, 0.3)) delete op[key];
    else op[key] = junk(random);
  }
  return { ops: ops.length > 0 ? ops : [{ op: 'renameDevice' }] };
}
