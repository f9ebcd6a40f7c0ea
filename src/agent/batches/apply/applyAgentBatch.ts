// Applies a batch to a project's lists in one walk: each operation sees what the ones before it
// did, and the first one that cannot be applied ends the walk with nothing of it left behind. The
// same function gives the preview the person approves and the edit itself, from the same inputs,
// so what was approved is exactly what happens. It reads no storage, library or clock.

import { makeDeviceRecord } from '../../../project/deviceRecords';
import type { Connection, Device, RackAccessory } from '../../../project/records';
import { unpin } from '../../../project/reducer/devices';
import type { FloorRecord, ZoneRecord } from '../../../project/zones';
import { resultingPortType } from '../../../library/portTypes';
import { isRecordObject, own } from '../../read/valueRules';
import { agentBatchLimits } from '../batchLimits';
import { batchError, isBatchError, type BatchError } from '../batchError';
import type {
  AddConnectionOp,
  AddDeviceOp,
  AgentOp,
  CreateFloorOp,
  CreateRackOp,
  CreateZoneOp,
  ObjectRef,
  PlaceRef,
  PortEnd,
  RefKind,
  RenameDeviceOp,
  SetConnectionFieldsOp,
  SetDeviceZoneOp,
  SetRackSlotOp,
} from '../agentOps';
import { Refusal, refuse } from '../refusal';
import { validateAgentOp, type RefMap } from '../validateAgentOp';
import { applyLimits, capturedType, catalogueList, recordsOf, signalJoiner, type RackRecord } from './applyCatalogue';
import { portById, portsOf, rackHeightOf, textOf } from './deviceFacts';
import { frozenEffects, noEffects, type BatchStep, type CableEndView, type EffectCounts, type Effects, type RackSlotView } from './effects';
import { columnOf, placementsOverlap, type Placement } from './rackPlacement';
import { CableCoder, PortUse, type NumberingSettings } from './walkIndexes';
import { WorkingList } from './workingList';

/** The fields of a project state or bundle that applying a batch reads. */
export interface AgentBatchState extends NumberingSettings {
  devices?: ReadonlyArray<Device>;
  connections?: ReadonlyArray<Connection>;
  rackAccessories?: ReadonlyArray<RackAccessory>;
}

export interface AppliedBatch {
  readonly ok: true;
  readonly devices: Device[];
  readonly connections: Connection[];
  readonly zones: ZoneRecord[];
  readonly floors: FloorRecord[];
  readonly racks: RackRecord[];
  readonly effects: Effects;
  /** Ids of the devices, connections and racks added or changed, each in first-touch order. */
  readonly touched: { readonly devices: string[]; readonly connections: string[]; readonly racks: string[] };
}

/** An absent value and the empty text both stand for "no value" when values are compared. */
export const comparable = (value: unknown): unknown => (value === undefined || value === '' ? null : value);

const NO_SLOT: RackSlotView = { rackId: null, rackName: null, rackPosition: null, rackColumn: 'full' };

const isRackMember = (device: Device): boolean => typeof device.rackId === 'string' && device.rackId !== '' && !device.containerId;

/** The existing devices that the batch's new cables end on: the only ones whose port use matters. */
function cabledDevices(ops: ReadonlyArray<AgentOp>): Set<string> {
  const ids = new Set<string>();
  for (const op of ops) {
    if (op.op !== 'addConnection') continue;
    for (const end of [op.from, op.to]) if ('id' in end.device) ids.add(end.device.id);
  }
  return ids;
}

class BatchWalk {
  readonly devices: WorkingList<Device>;
  readonly connections: WorkingList<Connection>;
  readonly zones: WorkingList<ZoneRecord>;
  readonly floors: WorkingList<FloorRecord>;
  readonly racks: WorkingList<RackRecord>;
  readonly counts: EffectCounts = noEffects();
  readonly steps: BatchStep[] = [];
  readonly touched = { devices: new Set<string>(), connections: new Set<string>(), racks: new Set<string>() };

  private readonly accessories: ReadonlyArray<RackAccessory>;
  private readonly limits: { devicesMax: number; connectionsMax: number };
  private readonly canJoin: (a: string, b: string) => boolean;
  private readonly portUse: PortUse;
  private readonly coder: CableCoder;
  private readonly claimed = new Set<string>();
  /** The minted ids that an object of the input lists has already. */
  private takenIds: Set<string> | null = null;
  /** Positions in the device list of the devices standing directly in each rack. */
  private rackMembers: Map<string, Set<number>> | null = null;
  private accessoriesByRack: Map<string, RackAccessory[]> | null = null;

  constructor(
    state: AgentBatchState,
    private readonly catalogue: unknown,
    private readonly ids: unknown,
    private readonly refs: RefMap,
    ops: ReadonlyArray<AgentOp>,
    private readonly allowCreation: boolean,
  ) {
    this.devices = new WorkingList(recordsOf<Device>(own(state, 'devices')));
    this.connections = new WorkingList(recordsOf<Connection>(own(state, 'connections')));
    this.accessories = recordsOf<RackAccessory>(own(state, 'rackAccessories'));
    this.zones = new WorkingList(catalogueList<ZoneRecord>(catalogue, 'zones'));
    this.floors = new WorkingList(catalogueList<FloorRecord>(catalogue, 'floors'));
    this.racks = new WorkingList(catalogueList<RackRecord>(catalogue, 'racks'));
    this.limits = applyLimits(catalogue);
    this.canJoin = signalJoiner(catalogue);
    this.portUse = new PortUse(this.connections, cabledDevices(ops));
    this.coder = new CableCoder(state, this, catalogueList(catalogue, 'cableTypes'));
  }

  apply(op: AgentOp): void {
    switch (op.op) {
      case 'createFloor':
        return this.createFloor(op);
      case 'createZone':
        return this.createZone(op);
      case 'createRack':
        return this.createRack(op);
      case 'addDevice':
        return this.addDevice(op);
      case 'renameDevice':
        return this.renameDevice(op);
      case 'setDeviceZone':
        return this.setDeviceZone(op);
      case 'setRackSlot':
        return this.setRackSlot(op);
      case 'addConnection':
        return this.addConnection(op);
      case 'setConnectionFields':
        return this.setConnectionFields(op);
      default:
        return refuse('unknown_op', 'op');
    }
  }

  // ---- references and ids ----

  private typeOf = (typeId: unknown): object | null => capturedType(this.catalogue, typeId);

  private mintedId(ref: string): string | null {
    const id = own(this.ids, ref);
    return typeof id === 'string' ? id : null;
  }

  private targetId(target: ObjectRef | { ref: string }, kind: RefKind): string | null {
    if ('id' in target) return target.id;
    return this.refs.get(target.ref) === kind ? this.mintedId(target.ref) : null;
  }

  private claim(ref: string): string {
    const id = this.mintedId(ref);
    if (id === null || this.claimed.has(id) || this.inputIdsAmongMinted().has(id)) refuse('id_collision', 'ref');
    this.claimed.add(id);
    return id;
  }

  /** One pass over the input lists, looking only for the ids minted for this batch. */
  private inputIdsAmongMinted(): Set<string> {
    if (this.takenIds === null) {
      const minted = new Set([...this.refs.keys()].map((ref) => this.mintedId(ref)).filter((id): id is string => id !== null));
      this.takenIds = new Set();
      for (const list of [this.devices, this.connections, this.zones, this.floors, this.racks] as Array<WorkingList<{ id?: unknown }>>) {
        for (const record of list.list) if (typeof record.id === 'string' && minted.has(record.id)) this.takenIds.add(record.id);
      }
    }
    return this.takenIds;
  }

  private device(target: ObjectRef, path: string): [number, Device] {
    const index = this.devices.indexOf(this.targetId(target, 'device'));
    if (index < 0) refuse('device_missing', path);
    return [index, this.devices.at(index)];
  }

  private place<T extends object>(ref: PlaceRef, list: WorkingList<T>, kind: 'zone' | 'rack', missing: 'zone_missing' | 'rack_missing', path: string): T | null {
    if (ref === null) return null;
    const found = list.find(typeof ref === 'string' ? ref : this.targetId(ref, kind));
    return found ?? refuse(missing, path);
  }

  private rackName(rackId: unknown): string | null {
    const rack = this.racks.find(rackId);
    return rack && typeof rack.name === 'string' ? rack.name : null;
  }

  private slotOf(device: Device): RackSlotView {
    const rackId = comparable(device.rackId);
    if (typeof rackId !== 'string') return NO_SLOT;
    const position = device.rackPosition;
    return { rackId, rackName: this.rackName(rackId), rackPosition: typeof position === 'number' ? position : null, rackColumn: columnOf(device.rackColumn) };
  }

  // ---- changing the lists ----

  private replaceDevice(index: number, before: Device, after: Device): void {
    this.devices.replace(index, after);
    this.coder.noteDevice(after);
    if (this.rackMembers !== null && (before.rackId !== after.rackId || before.containerId !== after.containerId)) {
      if (isRackMember(before)) this.rackMembers.get(before.rackId as string)?.delete(index);
      if (isRackMember(after)) this.membersOf(after.rackId as string).add(index);
    }
    this.counts.devicesChanged += 1;
    this.touched.devices.add(after.id);
  }

  private membersOf(rackId: string): Set<number> {
    if (this.rackMembers === null) {
      this.rackMembers = new Map();
      this.devices.list.forEach((device, index) => {
        if (isRackMember(device)) this.membersOf(device.rackId as string).add(index);
      });
    }
    let members = this.rackMembers.get(rackId);
    if (!members) this.rackMembers.set(rackId, (members = new Set()));
    return members;
  }

  private accessoriesIn(rackId: string): ReadonlyArray<RackAccessory> {
    if (this.accessoriesByRack === null) {
      this.accessoriesByRack = new Map();
      for (const accessory of this.accessories) {
        if (typeof accessory.rackId !== 'string') continue;
        const list = this.accessoriesByRack.get(accessory.rackId) ?? [];
        list.push(accessory);
        this.accessoriesByRack.set(accessory.rackId, list);
      }
    }
    return this.accessoriesByRack.get(rackId) ?? [];
  }

  // ---- the operations ----

  private createFloor(op: CreateFloorOp): void {
    if (!this.allowCreation) refuse('op_not_allowed', null);
    if (this.floors.list.some((f) => f.name === op.name)) refuse('floor_duplicate', 'name');
    const id = this.claim(op.ref);
    this.floors.append({ id, name: op.name, code: op.code });
    this.counts.floorsAdded += 1;
    this.steps.push({ op: 'createFloor', name: op.name });
  }

  private createZone(op: CreateZoneOp): void {
    if (!this.allowCreation) refuse('op_not_allowed', null);
    if (this.zones.list.some((z) => z.name === op.name)) refuse('zone_duplicate', 'name');
    if (op.floorName !== '' && !this.floors.list.some((f) => f.name === op.floorName)) refuse('floor_missing', 'floorName');
    const id = this.claim(op.ref);
    const zone: ZoneRecord = { id, name: op.name, floor: op.floorName, code: op.code };
    this.zones.append(zone);
    this.coder.noteZone(zone);
    this.counts.zonesAdded += 1;
    this.steps.push({ op: 'createZone', name: op.name });
  }

  private createRack(op: CreateRackOp): void {
    if (!this.allowCreation) refuse('op_not_allowed', null);
    if (this.racks.list.some((r) => r.name === op.name)) refuse('rack_duplicate', 'name');
    if (op.zoneName !== '' && !this.zones.list.some((z) => z.name === op.zoneName)) refuse('zone_missing', 'zoneName');
    const id = this.claim(op.ref);
    this.racks.append({ id, name: op.name, totalU: op.totalU, zone: op.zoneName });
    this.touched.racks.add(id);
    this.counts.racksAdded += 1;
    this.steps.push({ op: 'createRack', name: op.name, totalU: op.totalU });
  }

  private addDevice(op: AddDeviceOp): void {
    const type = this.typeOf(op.typeId);
    if (type === null) refuse('type_unresolved', 'typeId');
    if (own(type, 'composite')) refuse('type_not_supported', 'typeId');
    const zone = this.place(op.zoneId, this.zones, 'zone', 'zone_missing', 'zoneId');
    const id = this.claim(op.ref);
    const typeName = own(type, 'name');
    const label = op.label ?? (typeof typeName === 'string' && typeName.trim() !== '' ? typeName.trim().slice(0, agentBatchLimits.labelMax) : refuse('bad_field', 'label'));
    const zoneName = zone ? textOf(zone.name) : '';
    const device = makeDeviceRecord({ id, typeId: op.typeId, x: op.x, y: op.y, label, zone: zoneName, zoneId: zone ? zone.id : null });
    this.devices.append(device);
    this.coder.noteDevice(device);
    if (this.devices.length > this.limits.devicesMax) refuse('project_limit', 'devices', this.limits.devicesMax);
    this.counts.devicesAdded += 1;
    this.touched.devices.add(id);
    this.steps.push({ op: 'addDevice', id, label, typeId: op.typeId, zone: zoneName });
  }

  private renameDevice(op: RenameDeviceOp): void {
    const [index, device] = this.device(op.device, 'device');
    if (op.expect && comparable(device.label) !== comparable(op.expect.label)) refuse('stale', 'expect.label');
    this.replaceDevice(index, device, { ...device, label: op.label });
    this.steps.push({ op: 'renameDevice', id: device.id, from: textOf(device.label), to: op.label });
  }

  private setDeviceZone(op: SetDeviceZoneOp): void {
    const [index, device] = this.device(op.device, 'device');
    if (op.expect && comparable(device.zoneId ?? null) !== op.expect.zoneId) refuse('stale', 'expect.zoneId');
    const zone = this.place(op.zoneId, this.zones, 'zone', 'zone_missing', 'zoneId');
    const moved: Device = { ...device, zone: zone ? textOf(zone.name) : '', zoneId: zone ? zone.id : null };
    // A zone the device was only shown in becomes its own zone: it is no longer an extra one.
    const next = zone && Array.isArray(device.extraZones) && device.extraZones.includes(zone.id) ? unpin(moved, zone.id) : moved;
    this.replaceDevice(index, device, next);
    this.steps.push({ op: 'setDeviceZone', id: device.id, label: textOf(device.label), from: textOf(device.zone), to: next.zone });
  }

  private setRackSlot(op: SetRackSlotOp): void {
    const [index, device] = this.device(op.device, 'device');
    if (op.expect && (comparable(device.rackId ?? null) !== op.expect.rackId || (device.rackPosition ?? null) !== op.expect.rackPosition)) refuse('stale', 'expect');
    const from = this.slotOf(device);
    const rack = this.place(op.rackId, this.racks, 'rack', 'rack_missing', 'rackId');
    let next: Device;
    let to: RackSlotView;
    if (rack === null || op.rackPosition === null) {
      next = { ...device, rackId: null, rackPosition: null, rackColumn: 'full', containerId: null };
      to = NO_SLOT;
    } else {
      const placement: Placement = { position: op.rackPosition, height: this.mountableHeight(device), column: op.rackColumn };
      if (!Number.isInteger(rack.totalU) || placement.position + placement.height - 1 > rack.totalU) refuse('rack_out_of_bounds', 'rackPosition');
      this.checkFreeUnits(rack.id, index, placement);
      next = { ...device, rackId: rack.id, rackPosition: op.rackPosition, rackColumn: op.rackColumn, containerId: null };
      to = { rackId: rack.id, rackName: textOf(rack.name), rackPosition: op.rackPosition, rackColumn: op.rackColumn };
      this.touched.racks.add(rack.id);
    }
    this.replaceDevice(index, device, next);
    this.steps.push({ op: 'setRackSlot', id: device.id, label: textOf(device.label), from, to });
  }

  private mountableHeight(device: Device): number {
    const height = rackHeightOf(device, this.typeOf);
    if (height === null) refuse('type_unresolved', 'device');
    if (height === 0) refuse('not_mountable', 'device');
    return height;
  }

  /** Devices inside containers and devices of height 0 take no units; accessories do. */
  private checkFreeUnits(rackId: string, self: number, placement: Placement): void {
    const members = [...this.membersOf(rackId)].sort((a, b) => a - b);
    for (const index of members) {
      if (index === self) continue;
      const other = this.devices.at(index);
      const height = rackHeightOf(other, this.typeOf);
      if (height === 0) continue;
      if (height === null || !Number.isInteger(other.rackPosition)) refuse('rack_occupant_unknown', 'rackId');
      if (placementsOverlap(placement, { position: other.rackPosition as number, height, column: columnOf(other.rackColumn) })) refuse('rack_occupied', 'rackPosition');
    }
    const numberOr = (value: unknown) => (typeof value === 'number' ? value : NaN);
    for (const accessory of this.accessoriesIn(rackId)) {
      // An accessory whose place cannot be read is taken to block every unit.
      const occupied = { position: numberOr(accessory.rackPosition), height: numberOr(accessory.ru), column: columnOf(accessory.rackColumn) };
      if (placementsOverlap(placement, occupied)) refuse('rack_occupied', 'rackPosition');
    }
  }

  private cableEnd(end: PortEnd, side: 'from' | 'to'): { device: Device; port: object } {
    const [, device] = this.device(end.device, `${side}.device`);
    const ports = portsOf(device, this.typeOf);
    if (ports === null) refuse('type_unresolved', `${side}.device`);
    const port = portById(ports, end.port);
    if (port === null) refuse('port_missing', `${side}.port`);
    return { device, port };
  }

  private addConnection(op: AddConnectionOp): void {
    const from = this.cableEnd(op.from, 'from');
    const to = this.cableEnd(op.to, 'to');
    if (from.device.id === to.device.id && op.from.port === op.to.port) refuse('same_port', null);
    if (this.portUse.isOccupied(from.device.id, op.from.port)) refuse('port_occupied', 'from.port');
    if (this.portUse.isOccupied(to.device.id, op.to.port)) refuse('port_occupied', 'to.port');
    const fromType = textOf(own(from.port, 'type'));
    const toType = textOf(own(to.port, 'type'));
    if (!this.canJoin(fromType, toType)) refuse('port_incompatible', null);
    const id = this.claim(op.ref);
    const cable: Connection = {
      id,
      fromDeviceId: from.device.id,
      fromPortId: op.from.port,
      toDeviceId: to.device.id,
      toPortId: op.to.port,
      type: resultingPortType(fromType, toType),
      code: '',
      manualPoints: null,
      layoutRoute: null,
      locked: false,
      physicalCableTypeId: null,
    };
    const code = this.coder.codeFor(cable);
    if (!code.ok) refuse('code_unavailable', null, code.reason);
    cable.code = code.code;
    this.connections.append(cable);
    this.portUse.noteCable(cable);
    this.coder.noteCode(code.code);
    if (this.connections.length > this.limits.connectionsMax) refuse('project_limit', 'connections', this.limits.connectionsMax);
    this.counts.connectionsAdded += 1;
    this.touched.connections.add(id);
    const view = (end: { device: Device; port: object }, portId: string): CableEndView => ({
      deviceId: end.device.id,
      deviceLabel: textOf(end.device.label),
      portId,
      portLabel: textOf(own(end.port, 'label')),
    });
    this.steps.push({ op: 'addConnection', id, code: code.code, signalType: cable.type, from: view(from, op.from.port), to: view(to, op.to.port) });
  }

  private setConnectionFields(op: SetConnectionFieldsOp): void {
    const index = this.connections.indexOf(this.targetId(op.connection, 'connection'));
    if (index < 0) refuse('connection_missing', 'connection');
    const cable = this.connections.at(index);
    const names = Object.keys(op.fields) as Array<keyof typeof op.fields>;
    if (op.expect) {
      for (const name of names) if (comparable(own(cable, name)) !== comparable(op.expect[name])) refuse('stale', `expect.${name}`);
    }
    this.connections.replace(index, { ...cable, ...op.fields });
    this.counts.connectionsChanged += 1;
    this.touched.connections.add(cable.id);
    const fields = names.map((name) => ({ name, from: comparable(own(cable, name)), to: op.fields[name] ?? null }));
    this.steps.push({ op: 'setConnectionFields', id: cable.id, code: textOf(cable.code), fields });
  }
}

/**
 * Applies a batch to a project state (or bundle) with a catalogue captured beforehand and the ids
 * minted for the batch's refs. Creation operations need `allowCreation`. Never throws; the inputs
 * are never changed.
 */
export function applyAgentBatch(
  state: AgentBatchState,
  catalogue: unknown,
  batch: unknown,
  ids: unknown,
  options: { allowCreation?: boolean } = {},
): AppliedBatch | BatchError {
  const list = own(batch, 'ops');
  if (!Array.isArray(list)) return batchError('bad_batch', null, 'ops');
  // Each operation is read again as validation reads it, so a batch kept somewhere in between
  // cannot carry anything validation would have refused; such a fault counts where it stands.
  const refs: RefMap = new Map();
  const ops: AgentOp[] = [];
  let unreadable: BatchError | null = null;
  for (let index = 0; index < list.length && unreadable === null; index += 1) {
    const op = validateAgentOp(own(list, String(index)), index, refs, true);
    if (isBatchError(op)) unreadable = op;
    else ops.push(op);
  }
  const walk = new BatchWalk(isRecordObject(state) ? state : {}, catalogue, ids, refs, ops, options.allowCreation === true);
  for (let index = 0; index < ops.length; index += 1) {
    try {
      walk.apply(ops[index]);
    } catch (caught) {
      if (caught instanceof Refusal) return batchError(caught.code, index, caught.path, caught.detail);
      throw caught;
    }
  }
  if (unreadable !== null) return unreadable;
  return {
    ok: true,
    devices: walk.devices.result(),
    connections: walk.connections.result(),
    zones: walk.zones.result(),
    floors: walk.floors.result(),
    racks: walk.racks.result(),
    effects: frozenEffects(walk.counts, walk.steps),
    touched: { devices: [...walk.touched.devices], connections: [...walk.touched.connections], racks: [...walk.touched.racks] },
  };
}
