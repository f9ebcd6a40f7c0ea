// What the schematic canvas shows, derived from the project in a fixed order: the effective zone
// filter, the devices as placed in this view, the visible devices, the shown cables with their
// per-zone routes, the drag displacement, the legend types, the categories in view, the dimmed
// devices and the port occupation. Every step keeps the identity of what did not change, so
// memoised device and cable drawings are skipped on the next render.
import type { EffectiveDeviceType } from '../../library/deviceTypes';
import { sameDevicesButPlacement } from '../../project/placementFreeDevices';
import { occupiedPortKeys } from '../../project/portUse';
import type { Connection, Device, XY } from '../../project/records';
import {
  deviceRotationInView,
  devicePositionInView,
  isDeviceVisibleOnSchematic,
  isPinnedOnlyVisible,
  NO_ZONE,
  zoneOverrideValue,
  type ZoneRecord,
  type ZoneRow,
} from '../../project/zones';

export interface DragDisplacement {
  deviceIds: ReadonlySet<string>;
  dx: number;
  dy: number;
}

/** An active print-area view: every zone, and only its chosen devices when it names some. */
export interface PrintAreaView {
  deviceIds: readonly string[] | null;
}

export interface ViewModelInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zones: ReadonlyArray<ZoneRecord>;
  zoneRows: ReadonlyArray<ZoneRow>;
  zoneFilter: ReadonlyArray<string>;
  hiddenCableTypes: ReadonlyArray<string>;
  printAreaView: PrintAreaView | null;
  drag: DragDisplacement | null;
  dimmedCategories: ReadonlyArray<string>;
  attenuatedDeviceIds: ReadonlySet<string> | null;
  resolveType: (device: Device) => EffectiveDeviceType;
}

export interface SchematicViewModel {
  effectiveFilter: readonly string[];
  devicesInView: readonly Device[];
  visibleDevices: readonly Device[];
  shownCables: readonly Connection[];
  legendTypes: readonly string[];
  categoriesInView: readonly string[];
  dimmedDeviceIds: ReadonlySet<string> | null;
  occupiedPorts: ReadonlySet<string>;
}

/** "Every zone": the key of devices without zone, then the key and name of every zone row. */
export function everyZoneFilter(rows: ReadonlyArray<ZoneRow>): string[] {
  const out: string[] = [];
  for (const key of [NO_ZONE, ...rows.flatMap((row) => [row.key, row.name])]) if (key && !out.includes(key)) out.push(key);
  return out;
}

export function effectiveZoneFilter(zoneFilter: ReadonlyArray<string>, printAreaView: PrintAreaView | null, rows: ReadonlyArray<ZoneRow>): readonly string[] {
  return printAreaView ? everyZoneFilter(rows) : zoneFilter;
}

/** The single filtered zone when the device is there only as a guest with a position of its own there. */
function guestZoneWithPosition(device: Device | undefined, filter: ReadonlyArray<string>, zones: ReadonlyArray<ZoneRecord>): string | null {
  if (!device || filter.length !== 1 || !isPinnedOnlyVisible(device, filter)) return null;
  return zoneOverrideValue(device.extraPositions, filter[0], zones) ? filter[0] : null;
}

/** With one zone filtered, a cable to a guest placed there takes that zone's manual route (or none). */
export function applyZoneManualPoints(cable: Connection, byId: ReadonlyMap<string, Device>, filter: ReadonlyArray<string>, zones: ReadonlyArray<ZoneRecord>): Connection {
  if (filter.length !== 1) return cable;
  const ends = [cable.fromDeviceId, cable.toDeviceId].map((id) => (id ? byId.get(id) : undefined));
  if (!ends.some((device) => guestZoneWithPosition(device, filter, zones) !== null)) return cable;
  const points = zoneOverrideValue<XY[]>(cable.manualPointsByZone, filter[0], zones) ?? null;
  return points === cable.manualPoints ? cable : { ...cable, manualPoints: points };
}

const sameItems = <T>(a: ReadonlyArray<T>, b: ReadonlyArray<T>) => a.length === b.length && a.every((item, i) => item === b[i]);

/** The previous list when the new one holds the very same items, so that its identity holds too. */
export function keepIdentity<T>(previous: ReadonlyArray<T> | null, next: ReadonlyArray<T>): ReadonlyArray<T> {
  return previous && sameItems(previous, next) ? previous : next;
}

interface InViewEntry {
  filter: ReadonlyArray<string>;
  zones: ReadonlyArray<ZoneRecord>;
  result: Device;
}

interface CableEntry {
  filter: ReadonlyArray<string>;
  zones: ReadonlyArray<ZoneRecord>;
  ends: Array<Device | undefined>;
  result: Connection;
}

/** Each record a drag shows displaced, with the record it was made from. */
const displacedSources = new WeakMap<Device, Device>();

/**
 * The record a drag's displaced copy was made from (else the record itself): its type, label and
 * ports are the same, so resolving through it keeps the resolved type's identity while dragging.
 */
export function undisplaced(device: Device): Device {
  return displacedSources.get(device) ?? device;
}

/**
 * One derivation per canvas: it remembers its last results so that unchanged devices, cables and
 * lists come back as the very same objects.
 */
export function createViewModelDerivation() {
  const inView = new WeakMap<Device, InViewEntry>();
  const cableEntries = new WeakMap<Connection, CableEntry>();
  const displaced = new WeakMap<Device, { dx: number; dy: number; result: Device }>();
  let previous: SchematicViewModel | null = null;
  let legendSource: { devices: ReadonlyArray<Device>; resolveType: unknown; types: readonly string[] } | null = null;
  let occupiedSource: { connections: ReadonlyArray<Connection>; keys: ReadonlySet<string> } | null = null;

  function deviceInView(device: Device, filter: ReadonlyArray<string>, zones: ReadonlyArray<ZoneRecord>): Device {
    const hit = inView.get(device);
    if (hit && hit.filter === filter && hit.zones === zones) return hit.result;
    const position = devicePositionInView(device, filter, zones);
    const rotation = deviceRotationInView(device, filter, zones);
    const same = position.x === device.x && position.y === device.y && rotation === (device.rotation ?? 0);
    let result = same ? device : { ...device, x: position.x, y: position.y, rotation };
    // A new filter that leaves the device where it was keeps the earlier record.
    if (!same && hit && hit.result.x === result.x && hit.result.y === result.y && hit.result.rotation === result.rotation) result = hit.result;
    inView.set(device, { filter, zones, result });
    return result;
  }

  function shownCable(cable: Connection, byId: ReadonlyMap<string, Device>, filter: ReadonlyArray<string>, zones: ReadonlyArray<ZoneRecord>): Connection {
    const ends = [cable.fromDeviceId, cable.toDeviceId].map((id) => (id ? byId.get(id) : undefined));
    const hit = cableEntries.get(cable);
    if (hit && hit.filter === filter && hit.zones === zones && sameItems(hit.ends, ends)) return hit.result;
    const result = applyZoneManualPoints(cable, byId, filter, zones);
    cableEntries.set(cable, { filter, zones, ends, result });
    return result;
  }

  function displace(device: Device, dx: number, dy: number): Device {
    const hit = displaced.get(device);
    if (hit && hit.dx === dx && hit.dy === dy) return hit.result;
    const result = { ...device, x: device.x + dx, y: device.y + dy };
    displaced.set(device, { dx, dy, result });
    displacedSources.set(result, device);
    return result;
  }

  /** Steps 1–4 and 7–10 as they come out without a drag. */
  interface Base {
    inputs: ViewModelInputs;
    filter: ReadonlyArray<string>;
    placed: ReadonlyArray<Device>;
    /** Where each visible device sits in `placed`. */
    visibleAt: ReadonlyArray<number>;
    visible: ReadonlyArray<Device>;
    /** Each shown cable's record in the project, in the order of `shown`. */
    shownFrom: ReadonlyArray<Connection>;
    shown: ReadonlyArray<Connection>;
    categories: ReadonlyArray<string>;
    dimmed: Set<string> | null;
  }
  let base: Base | null = null;

  /** True when nothing but the drag differs, so that a move of the pointer redoes only step 5. */
  const sameButDevices = (a: ViewModelInputs, b: ViewModelInputs) =>
    a.connections === b.connections &&
    a.zones === b.zones &&
    a.zoneRows === b.zoneRows &&
    a.zoneFilter === b.zoneFilter &&
    a.hiddenCableTypes === b.hiddenCableTypes &&
    a.printAreaView === b.printAreaView &&
    a.dimmedCategories === b.dimmedCategories &&
    a.attenuatedDeviceIds === b.attenuatedDeviceIds &&
    a.resolveType === b.resolveType;

  function deriveBase(inputs: ViewModelInputs): Base {
    const filter = keepIdentity(previous?.effectiveFilter ?? null, [...effectiveZoneFilter(inputs.zoneFilter, inputs.printAreaView, inputs.zoneRows)]);
    const zones = inputs.zones;

    // 2–3: placed as in this view, then those the filter (and a print-area view) shows.
    const placed = inputs.devices.map((device) => deviceInView(device, filter, zones));
    const chosen = inputs.printAreaView?.deviceIds ? new Set(inputs.printAreaView.deviceIds) : null;
    const visibleAt: number[] = [];
    placed.forEach((device, i) => {
      if (isDeviceVisibleOnSchematic(device, filter) && (!chosen || chosen.has(device.id))) visibleAt.push(i);
    });
    const visible = visibleAt.map((i) => placed[i]);

    // 4: both ends visible and the signal type not hidden; per-zone routes applied.
    const visibleById = firstById(visible);
    const hidden = new Set(inputs.hiddenCableTypes);
    const shownFrom = inputs.connections.filter(
      (c) => !!c.fromDeviceId && !!c.toDeviceId && visibleById.has(c.fromDeviceId) && visibleById.has(c.toDeviceId) && !hidden.has(c.type),
    );
    const shown = shownFrom.map((c) => shownCable(c, visibleById, filter, zones));

    // 7: every port type in use on any device of the project.
    if (!legendSource || legendSource.devices !== inputs.devices || legendSource.resolveType !== inputs.resolveType) {
      const types: string[] = [];
      for (const device of inputs.devices) for (const port of inputs.resolveType(device).ports) if (port.type && !types.includes(port.type)) types.push(port.type);
      legendSource = { devices: inputs.devices, resolveType: inputs.resolveType, types: keepIdentity(legendSource?.types ?? null, types) };
    }

    // 8–9: categories of the visible devices, and those drawn faded. A category belongs to the
    // device's type, so where a drag shows a device changes neither.
    const categoryOf = (device: Device) => inputs.resolveType(device).category || 'custom';
    const categories = [...new Set(visible.map(categoryOf))].sort();
    const dimmedCategories = new Set(inputs.dimmedCategories);
    let dimmed: Set<string> | null = null;
    if (dimmedCategories.size > 0 || inputs.attenuatedDeviceIds) {
      dimmed = new Set(inputs.attenuatedDeviceIds ?? []);
      for (const device of visible) if (dimmedCategories.has(categoryOf(device))) dimmed.add(device.id);
    }

    // 10: one lookup of every used port, from every cable of the project.
    if (!occupiedSource || occupiedSource.connections !== inputs.connections) {
      occupiedSource = { connections: inputs.connections, keys: occupiedPortKeys(inputs.connections) };
    }
    return { inputs, filter, placed, visibleAt, visible, shownFrom, shown, categories, dimmed };
  }

  /**
   * The base after a write that moved devices and changed nothing else (a drag writes one on every
   * move). Where a device is shown, which cables are shown, the legend, the categories and the
   * dimmed devices do not depend on positions: only the moved devices are placed again, and only
   * the cables that end at them are looked at again.
   */
  function movedBase(previous: Base, inputs: ViewModelInputs): Base {
    const { filter } = previous;
    const zones = inputs.zones;
    const before = previous.inputs.devices;
    const placed = previous.placed.slice();
    const moved = new Set<string>();
    inputs.devices.forEach((device, i) => {
      if (device === before[i]) return;
      placed[i] = deviceInView(device, filter, zones);
      moved.add(device.id);
    });
    const visible = previous.visibleAt.map((i) => placed[i]);
    const visibleById = firstById(visible);
    const shown = previous.shownFrom.map((c, i) =>
      (c.fromDeviceId && moved.has(c.fromDeviceId)) || (c.toDeviceId && moved.has(c.toDeviceId)) ? shownCable(c, visibleById, filter, zones) : previous.shown[i],
    );
    return { ...previous, inputs, placed, visible, shown };
  }

  return function derive(inputs: ViewModelInputs): SchematicViewModel {
    if (!base || !sameButDevices(base.inputs, inputs)) base = deriveBase(inputs);
    else if (base.inputs.devices !== inputs.devices) base = sameDevicesButPlacement(base.inputs.devices, inputs.devices) ? movedBase(base, inputs) : deriveBase(inputs);

    // 5: dragged devices are shown displaced; everything after uses the displaced positions.
    const drag = inputs.drag;
    let visible = base.visible;
    if (drag && (drag.dx !== 0 || drag.dy !== 0)) visible = visible.map((d) => (drag.deviceIds.has(d.id) ? displace(d, drag.dx, drag.dy) : d));

    const dimmed = base.dimmed;
    const model: SchematicViewModel = {
      effectiveFilter: base.filter,
      devicesInView: keepIdentity(previous?.devicesInView ?? null, base.placed),
      visibleDevices: keepIdentity(previous?.visibleDevices ?? null, visible),
      shownCables: keepIdentity(previous?.shownCables ?? null, base.shown),
      legendTypes: legendSource!.types,
      categoriesInView: keepIdentity(previous?.categoriesInView ?? null, base.categories),
      dimmedDeviceIds: dimmed && previous?.dimmedDeviceIds && sameSet(previous.dimmedDeviceIds, dimmed) ? previous.dimmedDeviceIds : dimmed,
      occupiedPorts: occupiedSource!.keys,
    };
    previous = model;
    return model;
  };
}

/** Each id's first device. */
function firstById(devices: ReadonlyArray<Device>): Map<string, Device> {
  const byId = new Map<string, Device>();
  for (const device of devices) if (!byId.has(device.id)) byId.set(device.id, device);
  return byId;
}

const sameSet = (a: ReadonlySet<string>, b: ReadonlySet<string>) => a.size === b.size && [...a].every((v) => b.has(v));
