// Indexes a batch application builds at most once and keeps up as it goes, so that port use and
// cable codes are never worked out by rescanning the project per operation. Each answers exactly
// what the project model's own helpers answer on the working lists (see walkIndexes.test.ts).

import { CableCodeIndex } from '../../../project/cables/codeIndex';
import { classicCodeIn, newCableCodeIn, type ClassicCodeSettings } from '../../../project/cables/codes';
import { connectionEndpoints, portKey } from '../../../project/portUse';
import { DEFAULT_CODE_FORMAT, type CableCodeTemplate, type CodeFormatPart, type Connection, type Device } from '../../../project/records';
import { buildCableContext, newCableEndpointZones, type CableContext, type CableTypeRecord, type FloorRecord, type ZoneRecord } from '../../../project/zones';
import type { WorkingList } from './workingList';

/**
 * Which ports carry a cable end (from, to or a branch end) in the working cable list. Only the
 * existing devices named up front are indexed: the batch asks about no other existing device, and
 * the devices it creates carry only the cables it adds, which are noted as they come.
 */
export class PortUse {
  private keys: Set<string> | null = null;

  constructor(
    private readonly connections: WorkingList<Connection>,
    private readonly devices: ReadonlySet<string>,
  ) {}

  isOccupied(deviceId: string, portId: string): boolean {
    this.keys ??= this.indexed();
    return this.keys.has(portKey(deviceId, portId));
  }

  /** A cable appended to the working list after the index was built. */
  noteCable(cable: Connection): void {
    if (this.keys === null) return;
    for (const end of connectionEndpoints(cable)) {
      if (typeof end.deviceId === 'string' && typeof end.portId === 'string') this.keys.add(portKey(end.deviceId, end.portId));
    }
  }

  private indexed(): Set<string> {
    const keys = new Set<string>();
    const note = (deviceId: unknown, portId: unknown) => {
      if (typeof deviceId === 'string' && typeof portId === 'string' && this.devices.has(deviceId)) keys.add(portKey(deviceId, portId));
    };
    for (const cable of this.connections.list) {
      note(cable.fromDeviceId, cable.fromPortId);
      note(cable.toDeviceId, cable.toPortId);
      const branches = cable.toEndpoints;
      if (Array.isArray(branches)) for (const branch of branches) if (branch) note(branch.deviceId, branch.portId);
    }
    return keys;
  }
}

/** The numbering settings a project state carries, as the connection tools read them. */
export interface NumberingSettings {
  cableCodeTemplate?: CableCodeTemplate | null;
  cableNumberingMode?: string;
  localCableTagEnabled?: boolean;
  codeFormat?: ReadonlyArray<CodeFormatPart>;
  tricicloBlockSize?: number;
}

export interface CodeLists {
  devices: WorkingList<Device>;
  connections: WorkingList<Connection>;
  zones: WorkingList<ZoneRecord>;
  floors: WorkingList<FloorRecord>;
}

export type NewCableCode = { ok: true; code: string } | { ok: false; reason: string };

/**
 * The code of each new cable: from the project's template when it has one, else the classic next
 * code. Both see only the zone and floor lists given here, never the project's own catalogue.
 */
export class CableCoder {
  private used: CableCodeIndex | null = null;
  private context: CableContext | null = null;

  constructor(
    private readonly settings: NumberingSettings,
    private readonly lists: CodeLists,
    private readonly cableTypes: ReadonlyArray<CableTypeRecord>,
  ) {}

  codeFor(draft: Connection): NewCableCode {
    this.used ??= new CableCodeIndex(this.lists.connections.list.map((c) => c.code));
    const template = this.settings.cableCodeTemplate;
    if (template) {
      this.context ??= buildCableContext(this.lists.devices.list, this.lists.zones.list, this.cableTypes);
      const result = newCableCodeIn(this.used, template, draft, this.context);
      return result.ok ? { ok: true, code: result.code } : { ok: false, reason: result.reason };
    }
    const zones = this.lists.zones.list;
    const ends = newCableEndpointZones(null, zones, this.lists.devices.find(draft.fromDeviceId), this.lists.devices.find(draft.toDeviceId));
    return { ok: true, code: classicCodeIn(this.used, ends, this.classicSettings(zones)) };
  }

  /** A cable appended to the working list: its code is in use from now on. */
  noteCode(code: string): void {
    this.used?.add(code);
  }

  /** A device added or changed in the working list. */
  noteDevice(device: Device): void {
    this.context?.devicesById.set(device.id, device);
  }

  /** A zone appended to the working list. */
  noteZone(zone: ZoneRecord): void {
    if (this.context === null) return;
    this.context.zonesById.set(zone.id, zone);
    if (!this.context.zonesByName.has(zone.name)) this.context.zonesByName.set(zone.name, zone);
  }

  /** A setting the state lacks takes the connection tools' own default. */
  private classicSettings(zones: ReadonlyArray<ZoneRecord>): ClassicCodeSettings {
    const s = this.settings;
    const or = <T>(value: T | undefined, fallback: T): T => (value === undefined ? fallback : value);
    return {
      mode: or(s.cableNumberingMode, 'zone'),
      zones,
      localTagEnabled: or(s.localCableTagEnabled, true),
      codeFormat: or(s.codeFormat, DEFAULT_CODE_FORMAT),
      floors: this.lists.floors.list,
      blockSize: or(s.tricicloBlockSize, 50),
    };
  }
}
