// The records of an open project. All are plain immutable values: an edit replaces a record and
// every list on the path to it, and a record an edit did not touch stays the very same object.

import type { DeviceOverlayFields } from '../library/deviceTypes';
import type { Port } from '../library/types';

export type RackColumn = 'full' | 'left' | 'right';
export type Rotation = 0 | 90 | 180 | 270;
export interface XY {
  x: number;
  y: number;
}

/** The per-device overrides the library's overlay reads are declared with it. */
export interface Device extends DeviceOverlayFields {
  id: string;
  typeId: string;
  label: string;
  uniqueCode?: string;
  x: number;
  y: number;
  zone: string;
  zoneId: string | null;
  extraZones: string[];
  rotation: number;
  extraRotations: Record<string, number>;
  extraPositions: Record<string, XY>;
  onSchematic: boolean;
  rackId: string | null;
  rackPosition: number | null;
  rackColumn: RackColumn;
  containerId: string | null;
  containerX?: number | null;
  containerY?: number | null;
  dinPanelId: string | null;
  dinPanelRow: number | null;
  dinPanelModuleStart: number | null;
  dinModuleWidth?: number;
  layoutDrawingId: string | null;
  layoutX: number | null;
  layoutY: number | null;
  layoutRotation: number;
  layoutFloorId: string | null;
  layoutWidthMm: number | null;
  layoutHeightMm: number | null;
  layoutDepthMm?: number | null;
  layoutMirrorX?: boolean;
  layoutMirrorY?: boolean;
  layoutZ?: number | null;
  layoutPorts?: unknown;
  commissioningStatus: string;
  commissioning?: Record<string, unknown>;
  fieldData?: Record<string, unknown>;
  kitInstanceId?: string;
  kitRole?: string;
  [extra: string]: unknown;
}

export interface CableSegment {
  id: string;
  startFraction: number;
  endFraction: number;
  overrides: { installStatus?: string | null; physicalCableTypeId?: string | null; [key: string]: unknown };
}

export interface BranchEndpoint {
  id?: string;
  deviceId: string;
  portId: string;
  segments?: CableSegment[];
  [extra: string]: unknown;
}

export interface Connection {
  id: string;
  fromDeviceId: string | null;
  fromPortId: string | null;
  toDeviceId: string | null;
  toPortId: string | null;
  type: string;
  code: string;
  physicalCableTypeId: string | null;
  manualPoints: XY[] | null;
  manualPointsByZone?: Record<string, XY[]>;
  layoutRoute: XY[] | null;
  locked: boolean;
  toEndpoints?: BranchEndpoint[];
  segments?: CableSegment[];
  spare?: boolean;
  fromZone?: string;
  toZone?: string;
  fromZoneId?: string | null;
  toZoneId?: string | null;
  installStatus?: string;
  terminationStatus?: string;
  labelStatus?: string;
  testStatus?: string;
  verifyStatus?: string;
  [extra: string]: unknown;
}

export interface KitComponentRef {
  role: string;
  deviceId: string | null;
}

export interface KitInstance {
  id: string;
  productTypeId: string;
  code: string | null;
  components: KitComponentRef[];
}

export type Paper = 'A4' | 'A3' | 'A2' | 'A1' | 'A0';
export interface CaptureWindow {
  id: string;
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
  paper?: Paper | null;
  orientation?: 'landscape' | 'portrait' | null;
  deviceIds?: string[] | null;
}

export interface DetachedCable {
  deviceId: string;
  portId: string;
  connection: Connection;
}

export interface DeviceTypeFallback {
  id: string;
  ports?: Port[];
  retiredPorts?: Port[];
  divergedPorts?: Port[];
  [field: string]: unknown;
}

export interface RackAccessory {
  id: string;
  typeId: string;
  rackId: string | null;
  rackPosition: number | null;
  rackColumn: RackColumn;
  ru: number;
  label: string;
  customText: string;
  logoDataUrl: string | null;
  logoFileId: string | null;
  [extra: string]: unknown;
}

export interface DinAccessory {
  id: string;
  typeId: string;
  dinPanelId: string;
  row: number;
  moduleStart: number;
  moduleWidth: number;
  label: string;
}

export interface CodeFormatPart {
  source: 'floor' | 'zone';
  style: 'initials' | 'firstLetter' | 'manual';
}

export interface CableCodeTemplate {
  tokens: string[];
  separator?: string;
  pad?: number;
}

export interface TitleBlock {
  projectName: string;
  client: string;
  organizationName: string;
  location: string;
  drawnBy: string;
  date: string;
  revision: string;
  scale: string;
  drawingNumber: string;
  orderNumber: string;
  cadFile: string;
  revisionNote: string;
  notes: string;
  logoDataUrl: string | null;
  customerLogoDataUrl: string | null;
  logoFileId: string | null;
  customerLogoFileId: string | null;
  showPortAttachmentLabels: boolean;
  schematicPrintMonochromeDevices: boolean;
  cartiglioVariant: 'compact' | 'wide' | 'strip';
  coverVariant: string;
  indexVariant: string;
  schematicLabelScale: number;
  deviceDrawingTextScale: number;
  cableTextScale: number;
  rackLabelMode: string;
  [extra: string]: unknown;
}

export type LifecycleState = 'draft' | 'engineering' | 'installation' | 'commissioning' | 'as_built';
export interface Lifecycle {
  state: LifecycleState;
  since: string | null;
  by: unknown;
  note: string | null;
  migrated?: boolean;
}

export interface NetworkInterface {
  id: string;
  deviceId: string;
  portId: string | null;
  name: string;
  role: string;
  mac: string;
  hostname: string;
  mode: 'static' | 'dhcp' | 'unassigned';
  ipv4: string;
  subnetId: string | null;
  vlanId: string | null;
  gateway: string;
  dnsServers: string[];
  observedIp: string;
  notes: string;
  updatedAt: string | null;
  updatedBy: unknown;
  legacy?: { source: 'field-data'; ambiguous: boolean };
}

export interface Subnet {
  id: string;
  name: string;
  cidr: string;
  vlanId: string | null;
  gateway: string;
  dnsServers: string[];
  dhcpStart: string;
  dhcpEnd: string;
  purpose: string;
  notes: string;
}

export interface SwitchPort {
  id: string;
  deviceId: string;
  portId: string;
  mode: '' | 'access' | 'trunk' | 'disabled';
  untaggedVlanId: string | null;
  taggedVlanIds: string[];
  notes: string;
}

/** Records owned by neighbouring subsystems; the model keeps and saves them as they are. */
export type Issue = { id: string; [key: string]: unknown };
export type Attachment = { id: string; [key: string]: unknown };
export type AuditEvent = { id: string; [key: string]: unknown };
export type Revision = { id: string; [key: string]: unknown };

export interface Selection {
  kind: string;
  id: string;
}

/** The saved fields, in the bundle's order. */
export interface ProjectDocument {
  devices: Device[];
  connections: Connection[];
  rackAccessories: RackAccessory[];
  dinPanelAccessories: DinAccessory[];
  captureWindows: CaptureWindow[];
  cableNumberingMode: 'zone' | 'triciclo';
  localCableTagEnabled: boolean;
  codeFormat: CodeFormatPart[];
  cableCodeTemplate: CableCodeTemplate | null;
  tricicloBlockSize: number;
  titleBlock: TitleBlock;
  kitInstances: KitInstance[];
  issues: Issue[];
  attachments: Attachment[];
  networkInterfaces: NetworkInterface[];
  subnets: Subnet[];
  switchPorts: SwitchPort[];
  lifecycle: Lifecycle;
  auditEvents: AuditEvent[];
  revisions: Revision[];
  deviceTypeFallbacks: DeviceTypeFallback[];
}

export interface EditorFields {
  detachedCables: DetachedCable[];
  selection: Selection | null;
  selectedDeviceIds: string[];
  editMode: boolean;
  sizeEditMode: boolean;
  portEditMode: boolean;
  clickConnectMode: boolean;
  boundaryPickMode: boolean;
  multiSelectMode: boolean;
  panMode: boolean;
  boundaryPickBranchId: string | null;
  boundaryDraft: unknown;
  drawingEditorTarget: unknown;
  portShapeEditorTypeId: string | null;
  zoneFilter: string[];
  hiddenCableTypes: string[];
}

export type ProjectState = ProjectDocument & EditorFields & { [extra: string]: unknown };

export const SAVED_STATE_FIELDS = [
  'devices',
  'connections',
  'rackAccessories',
  'dinPanelAccessories',
  'captureWindows',
  'cableNumberingMode',
  'localCableTagEnabled',
  'codeFormat',
  'cableCodeTemplate',
  'tricicloBlockSize',
  'titleBlock',
  'kitInstances',
  'issues',
  'attachments',
  'networkInterfaces',
  'subnets',
  'switchPorts',
  'lifecycle',
  'auditEvents',
  'revisions',
  'deviceTypeFallbacks',
] as const satisfies ReadonlyArray<keyof ProjectDocument>;

export const DEFAULT_CODE_FORMAT: ReadonlyArray<CodeFormatPart> = Object.freeze([
  Object.freeze({ source: 'floor', style: 'initials' } as const),
  Object.freeze({ source: 'zone', style: 'initials' } as const),
]);

export const INITIAL_TITLE_BLOCK: TitleBlock = Object.freeze({
  projectName: '',
  client: '',
  organizationName: '',
  location: '',
  drawnBy: '',
  date: '',
  revision: '',
  scale: '',
  drawingNumber: '',
  orderNumber: '',
  cadFile: '',
  revisionNote: '',
  notes: '',
  logoDataUrl: null,
  customerLogoDataUrl: null,
  logoFileId: null,
  customerLogoFileId: null,
  showPortAttachmentLabels: true,
  schematicPrintMonochromeDevices: false,
  cartiglioVariant: 'compact',
  coverVariant: 'standard',
  indexVariant: 'standard',
  schematicLabelScale: 1,
  deviceDrawingTextScale: 1,
  cableTextScale: 1,
  rackLabelMode: 'name',
});

export const INITIAL_LIFECYCLE: Lifecycle = Object.freeze({ state: 'draft', since: null, by: null, note: null });

export const initialProjectState: ProjectState = Object.freeze({
  devices: [],
  connections: [],
  rackAccessories: [],
  dinPanelAccessories: [],
  captureWindows: [],
  cableNumberingMode: 'zone',
  localCableTagEnabled: true,
  codeFormat: DEFAULT_CODE_FORMAT as CodeFormatPart[],
  cableCodeTemplate: null,
  tricicloBlockSize: 50,
  titleBlock: INITIAL_TITLE_BLOCK,
  kitInstances: [],
  issues: [],
  attachments: [],
  networkInterfaces: [],
  subnets: [],
  switchPorts: [],
  lifecycle: INITIAL_LIFECYCLE,
  auditEvents: [],
  revisions: [],
  deviceTypeFallbacks: [],
  detachedCables: [],
  selection: null,
  selectedDeviceIds: [],
  editMode: false,
  sizeEditMode: false,
  portEditMode: false,
  clickConnectMode: false,
  boundaryPickMode: false,
  multiSelectMode: false,
  panMode: false,
  boundaryPickBranchId: null,
  boundaryDraft: null,
  drawingEditorTarget: null,
  portShapeEditorTypeId: null,
  zoneFilter: [],
  hiddenCableTypes: [],
}) as ProjectState;
