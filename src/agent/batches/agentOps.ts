// The nine operations of an agent's change batch in their normal form: every text trimmed,
// every default filled in, zone and rack references by id reduced to the id.

export const AGENT_OP_KINDS = [
  'addDevice',
  'renameDevice',
  'setDeviceZone',
  'setRackSlot',
  'addConnection',
  'setConnectionFields',
  'createFloor',
  'createZone',
  'createRack',
] as const;
export type AgentOpKind = (typeof AGENT_OP_KINDS)[number];

/** Operations only a batch that creates a new project may hold. */
export const CREATION_OP_KINDS: ReadonlySet<AgentOpKind> = new Set(['createFloor', 'createZone', 'createRack']);

/** What a ref names. */
export type RefKind = 'device' | 'connection' | 'floor' | 'zone' | 'rack';

/** An object that exists already (`id`) or one an earlier operation of the batch creates (`ref`). */
export type ObjectRef = { readonly id: string } | { readonly ref: string };
/** A zone or rack: none, an existing one by id, or one the batch creates. */
export type PlaceRef = null | string | { readonly ref: string };

export type RackColumn = 'full' | 'left' | 'right';
export const RACK_COLUMNS: ReadonlyArray<RackColumn> = ['full', 'left', 'right'];

export const CABLE_FIELD_NAMES = ['lengthMeters', 'slackMeters', 'route', 'notes', 'revision'] as const;
export type CableFieldName = (typeof CABLE_FIELD_NAMES)[number];
export type CableFieldValues = { readonly [K in CableFieldName]?: K extends 'lengthMeters' | 'slackMeters' ? number | null : string | null };

export interface PortEnd {
  readonly device: ObjectRef;
  readonly port: string;
}

export interface AddDeviceOp {
  readonly op: 'addDevice';
  readonly ref: string;
  readonly typeId: string;
  readonly label?: string;
  readonly x: number;
  readonly y: number;
  readonly zoneId: PlaceRef;
}
export interface RenameDeviceOp {
  readonly op: 'renameDevice';
  readonly device: ObjectRef;
  readonly label: string;
  readonly expect?: { readonly label: string };
}
export interface SetDeviceZoneOp {
  readonly op: 'setDeviceZone';
  readonly device: ObjectRef;
  readonly zoneId: PlaceRef;
  readonly expect?: { readonly zoneId: string | null };
}
export interface SetRackSlotOp {
  readonly op: 'setRackSlot';
  readonly device: ObjectRef;
  readonly rackId: PlaceRef;
  readonly rackPosition: number | null;
  readonly rackColumn: RackColumn;
  readonly expect?: { readonly rackId: string | null; readonly rackPosition: number | null };
}
export interface AddConnectionOp {
  readonly op: 'addConnection';
  readonly ref: string;
  readonly from: PortEnd;
  readonly to: PortEnd;
}
export interface SetConnectionFieldsOp {
  readonly op: 'setConnectionFields';
  readonly connection: ObjectRef;
  readonly fields: CableFieldValues;
  readonly expect?: CableFieldValues;
}
export interface CreateFloorOp {
  readonly op: 'createFloor';
  readonly ref: string;
  readonly name: string;
  readonly code: string;
}
export interface CreateZoneOp {
  readonly op: 'createZone';
  readonly ref: string;
  readonly name: string;
  readonly floorName: string;
  readonly code: string;
}
export interface CreateRackOp {
  readonly op: 'createRack';
  readonly ref: string;
  readonly name: string;
  readonly totalU: number;
  readonly zoneName: string;
}

export type AgentOp =
  | AddDeviceOp
  | RenameDeviceOp
  | SetDeviceZoneOp
  | SetRackSlotOp
  | AddConnectionOp
  | SetConnectionFieldsOp
  | CreateFloorOp
  | CreateZoneOp
  | CreateRackOp;

/** A validated batch: its operations in order and each ref's kind in the order they were created. */
export interface AgentBatch {
  readonly ops: ReadonlyArray<AgentOp>;
  readonly refs: Readonly<Record<string, RefKind>>;
}

/** The ids minted for a batch's refs, by ref. */
export type AgentBatchIds = Readonly<Record<string, string>>;

/** Members each operation may hold; anything else is refused. */
export const OP_MEMBERS: Readonly<Record<AgentOpKind, ReadonlyArray<string>>> = {
  addDevice: ['op', 'ref', 'typeId', 'x', 'y', 'label', 'zoneId'],
  renameDevice: ['op', 'device', 'label', 'expect'],
  setDeviceZone: ['op', 'device', 'zoneId', 'expect'],
  setRackSlot: ['op', 'device', 'rackId', 'rackPosition', 'rackColumn', 'expect'],
  addConnection: ['op', 'ref', 'from', 'to'],
  setConnectionFields: ['op', 'connection', 'fields', 'expect'],
  createFloor: ['op', 'ref', 'name', 'code'],
  createZone: ['op', 'ref', 'name', 'floorName', 'code'],
  createRack: ['op', 'ref', 'name', 'totalU', 'zoneName'],
};
