// What every field screen reads of the open project, built once per project change: the lists
// themselves and the indexes the screens look objects up by.
import type { Rack, Vlan } from '../../project/catalogue/stores';
import type { AuditEvent, Connection, Device, Lifecycle, RackAccessory, Revision, TitleBlock } from '../../project/records';
import type { FloorRecord, ZoneRecord, ZoneRow } from '../../project/zones';
import { devicesByZoneRow } from '../../project/zones';
import type { CableScheduleRow } from '../CableList/cableRows';
import type { CommissioningProgress } from '../Commissioning/progress';
import type { NetworkView } from '../Network/networkView';

export type LooseIssue = Readonly<Record<string, unknown>>;

export interface FieldLists {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  rackAccessories: ReadonlyArray<RackAccessory>;
  titleBlock: Partial<TitleBlock> | null;
  racks: ReadonlyArray<Rack>;
  zones: ReadonlyArray<ZoneRecord>;
  floors: ReadonlyArray<FloorRecord>;
  vlans: ReadonlyArray<Vlan>;
  zoneRows: ReadonlyArray<ZoneRow>;
  cableRows: ReadonlyArray<CableScheduleRow>;
  issues: ReadonlyArray<LooseIssue>;
  progress: CommissioningProgress;
  network: NetworkView;
  lifecycle: Partial<Lifecycle> | null;
  revisions: ReadonlyArray<Revision>;
  auditEvents: ReadonlyArray<AuditEvent>;
}

export interface FieldContext extends FieldLists {
  deviceById: ReadonlyMap<string, Device>;
  connectionById: ReadonlyMap<string, Connection>;
  /** A cable's schedule rows: its main run first, then its branches. */
  rowsByConnection: ReadonlyMap<string, CableScheduleRow[]>;
  rackById: ReadonlyMap<string, Rack>;
  accessoryById: ReadonlyMap<string, RackAccessory>;
  issueById: ReadonlyMap<string, LooseIssue>;
  zoneRowByKey: ReadonlyMap<string, ZoneRow>;
  /** The devices of each zone row, a device whose zone name several zones share in each of them. */
  devicesByZone: ReadonlyMap<string, Device[]>;
}

function byId<T extends { id: string }>(list: ReadonlyArray<T>): Map<string, T> {
  const map = new Map<string, T>();
  for (const item of list) if (item && !map.has(item.id)) map.set(item.id, item);
  return map;
}

export function buildFieldContext(lists: FieldLists): FieldContext {
  const rowsByConnection = new Map<string, CableScheduleRow[]>();
  for (const row of lists.cableRows) {
    const rows = rowsByConnection.get(row.connectionId);
    if (rows) rows.push(row);
    else rowsByConnection.set(row.connectionId, [row]);
  }
  const issueById = new Map<string, LooseIssue>();
  for (const issue of lists.issues) if (typeof issue.id === 'string' && !issueById.has(issue.id)) issueById.set(issue.id, issue);
  const grouped = devicesByZoneRow(lists.devices, lists.zones).byRowKey;
  const devicesByZone = new Map<string, Device[]>();
  for (const [key, entries] of grouped) devicesByZone.set(key, entries.map((e) => e.device));
  return {
    ...lists,
    deviceById: byId(lists.devices),
    connectionById: byId(lists.connections),
    rowsByConnection,
    rackById: byId(lists.racks),
    accessoryById: byId(lists.rackAccessories),
    issueById,
    zoneRowByKey: new Map(lists.zoneRows.map((row) => [row.key, row])),
    devicesByZone,
  };
}

/** The racks of a zone row: a rack names its zone by id or by name. */
export function racksOfZone(racks: ReadonlyArray<Rack>, row: Pick<ZoneRow, 'key' | 'name'>): Rack[] {
  return racks.filter((r) => r.zone !== '' && (r.zone === row.key || r.zone === row.name));
}

/** The zone row a rack sits in, if any. */
export function zoneRowOfRack(rack: Pick<Rack, 'zone'>, rows: ReadonlyArray<ZoneRow>): ZoneRow | null {
  if (!rack.zone) return null;
  return rows.find((row) => row.key === rack.zone) ?? rows.find((row) => row.id !== null && row.name === rack.zone) ?? rows.find((row) => row.name === rack.zone) ?? null;
}
