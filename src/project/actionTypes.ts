// The one table of the project's action types. Each entry gives the change domain it reports
// for synchronisation (null: none), the reducer that handles it, the store operation that builds
// it from its arguments (when the operation only dispatches), the entity an edit intent names, the
// governance permission it needs, and its payload fields. Every list of action types elsewhere is
// derived from it, and so is the typed action union: a misspelt type or a missing field is a
// compile error for callers, while the reducers still check every payload at run time, since synced
// and agent data arrive untyped. UNDO and REDO belong to the history and are not among them.

export type ChangeDomain =
  | 'devices'
  | 'connections'
  | 'racks'
  | 'electrical_panels'
  | 'device_layout'
  | 'cable_routes'
  | 'project'
  | 'equipment'
  | 'commissioning'
  | 'network';

/** The reducer an action type goes to. */
export type ActionRoute =
  | 'devices'
  | 'kits'
  | 'racks'
  | 'layout'
  | 'captureWindows'
  | 'cables'
  | 'cableSegments'
  | 'settings'
  | 'editor'
  | 'governance'
  | 'agent'
  | 'commissioning'
  | 'network'
  | 'load';

/** The entity an edit announces as being edited, and the payload field that names it. */
export const INTENT_TARGET_FIELDS = { device: 'id', connection: 'id', rack: 'rackId', electrical_panel: 'dinPanelId' } as const;
export type IntentTarget = keyof typeof INTENT_TARGET_FIELDS;

// A payload field's type, carried by a value so that one table gives both the field order (the
// store operations' argument order) and the compile-time types.
interface FieldType<T> {
  readonly carries?: T;
}
const fieldType = <T>(): FieldType<T> => ({});
const text = fieldType<string>();
const textOrNull = fieldType<string | null>();
const texts = fieldType<readonly string[]>();
const textsOrNull = fieldType<readonly string[] | null>();
const num = fieldType<number>();
const numOrNull = fieldType<number | null>();
const bool = fieldType<boolean>();
const list = fieldType<readonly unknown[]>();
const listOrNull = fieldType<readonly unknown[] | null>();
const record = fieldType<object>();
const value = fieldType<unknown>();
const end = fieldType<'from' | 'to'>();
const portRef = fieldType<{ deviceId: string; portId: string }>();

type Field = readonly [name: string, type: FieldType<unknown>];

interface ActionDefinition {
  readonly domain: ChangeDomain | null;
  readonly route: ActionRoute;
  readonly operation?: string;
  readonly intent?: IntentTarget;
  readonly permission?: string;
  readonly fields: readonly Field[];
  readonly optional?: readonly Field[];
  /** The payload is defined by a neighbouring subsystem and checked there. */
  readonly open?: true;
}

const ACTIONS = {
  // devices
  ADD_DEVICE: { domain: 'devices', route: 'devices', fields: [['typeId', text], ['x', num], ['y', num], ['label', text]], optional: [['zone', textOrNull], ['zoneId', textOrNull]] },
  MOVE_DEVICE: { domain: 'devices', route: 'devices', operation: 'moveDevice', intent: 'device', fields: [['id', text], ['x', num], ['y', num]], optional: [['zone', textOrNull]] },
  UPDATE_DEVICE_POSITIONS_BATCH: { domain: null, route: 'devices', operation: 'updateDevicePositionsBatch', fields: [['moves', list]] },
  SET_DEVICE_ZONE: { domain: 'devices', route: 'devices', operation: 'setDeviceZone', intent: 'device', fields: [['id', text], ['zone', text]], optional: [['zoneId', textOrNull]] },
  SET_DEVICE_SIZE: { domain: 'devices', route: 'devices', operation: 'setDeviceSize', intent: 'device', fields: [['id', text], ['width', num], ['height', num]] },
  SET_DEVICE_LAYOUT_SIZE: { domain: null, route: 'devices', operation: 'setDeviceLayoutSize', fields: [['id', text], ['widthMm', num], ['heightMm', num]] },
  SET_DEVICE_PART_NUMBER: { domain: 'devices', route: 'devices', operation: 'setDevicePartNumber', intent: 'device', fields: [['id', text], ['partNumber', text]] },
  SET_DEVICE_STYLE: { domain: 'devices', route: 'devices', operation: 'setDeviceStyle', intent: 'device', fields: [['id', text], ['patch', record]] },
  SET_DEVICES_STYLE: { domain: 'devices', route: 'devices', operation: 'setDevicesStyle', fields: [['ids', texts], ['patch', record]] },
  PIN_DEVICE_TO_ZONE: { domain: 'devices', route: 'devices', operation: 'pinDeviceToZone', intent: 'device', fields: [['id', text], ['zone', text]] },
  UNPIN_DEVICE_FROM_ZONE: { domain: 'devices', route: 'devices', operation: 'unpinDeviceFromZone', intent: 'device', fields: [['id', text], ['zone', text]] },
  ROTATE_DEVICE: { domain: 'devices', route: 'devices', operation: 'rotateDevice', intent: 'device', fields: [['id', text]], optional: [['zone', textOrNull]] },
  SET_DEVICE_PORTS: { domain: 'devices', route: 'devices', operation: 'setDevicePorts', intent: 'device', fields: [['id', text], ['ports', list]] },
  REMAP_PORT_ENDPOINTS: { domain: 'connections', route: 'devices', operation: 'remapPortEndpoints', fields: [['deviceIds', texts], ['oldPortId', text], ['newPortId', text]] },
  ACCEPT_LIVE_PORT_DEFINITIONS: { domain: null, route: 'devices', operation: 'acceptLivePortDefinitions', fields: [['typeId', text], ['portIds', texts], ['livePorts', list]] },
  REMOVE_DEVICE: { domain: 'devices', route: 'devices', operation: 'removeDevice', fields: [['id', text]] },
  REMOVE_DEVICES_BULK: { domain: null, route: 'devices', operation: 'removeDevicesBulk', fields: [['deviceIds', texts]] },
  REPLACE_DEVICE_TYPE: { domain: 'devices', route: 'devices', fields: [['request', record], ['deviceId', text]] },
  RENAME_DEVICE: { domain: 'devices', route: 'devices', operation: 'renameDevice', intent: 'device', fields: [['id', text], ['label', text]] },
  RENAME_ALL_OF_TYPE: { domain: 'devices', route: 'devices', operation: 'renameAllOfType', fields: [['typeId', text], ['label', text]] },
  // kits
  ADD_KIT_INSTANCE: { domain: 'equipment', route: 'kits', fields: [['productTypeId', text], ['parentLabel', text], ['components', list], ['x', num], ['y', num]], optional: [['zone', textOrNull], ['zoneId', textOrNull]] },
  REMOVE_KIT_COMPONENT: { domain: 'equipment', route: 'kits', operation: 'removeKitComponent', fields: [['kitInstanceId', text], ['deviceId', text]] },
  REMOVE_KIT_INSTANCE: { domain: 'equipment', route: 'kits', operation: 'removeKitInstance', fields: [['kitInstanceId', text]], optional: [['deviceIds', texts]] },
  DETACH_KIT_COMPONENT: { domain: 'equipment', route: 'kits', operation: 'detachKitComponent', fields: [['kitInstanceId', text], ['deviceId', text]] },
  DUPLICATE_KIT_INSTANCE: { domain: 'equipment', route: 'kits', fields: [['kitInstanceId', text]] },
  // racks
  SET_DEVICE_RACK_SLOT: { domain: 'racks', route: 'racks', intent: 'device', fields: [['id', text], ['rackId', textOrNull], ['rackPosition', numOrNull]], optional: [['rackColumn', textOrNull]] },
  SET_DEVICE_RACK_COLUMN: { domain: 'racks', route: 'racks', operation: 'setDeviceRackColumn', intent: 'device', fields: [['id', text], ['column', textOrNull]] },
  SET_DEVICE_CONTAINER: { domain: 'racks', route: 'racks', operation: 'setDeviceContainer', intent: 'device', fields: [['id', text], ['containerId', textOrNull]] },
  SET_CONTAINER_POSITIONS_BATCH: { domain: 'racks', route: 'racks', operation: 'setContainerPositionsBatch', fields: [['moves', list]] },
  NORMALIZE_RACK_ASSIGNMENTS: { domain: 'racks', route: 'racks', operation: 'normalizeRackAssignments', fields: [] },
  ADD_RACK_ACCESSORY: { domain: 'racks', route: 'racks', operation: 'addRackAccessory', intent: 'rack', fields: [['typeId', text], ['rackId', text], ['rackPosition', num], ['ru', num]], optional: [['label', text], ['rackColumn', textOrNull], ['extra', record]] },
  SET_RACK_ACCESSORY_SLOT: { domain: 'racks', route: 'racks', operation: 'setRackAccessorySlot', intent: 'rack', fields: [['id', text], ['rackId', textOrNull], ['rackPosition', numOrNull]], optional: [['rackColumn', textOrNull]] },
  SET_RACK_ACCESSORY_COLUMN: { domain: 'racks', route: 'racks', operation: 'setRackAccessoryColumn', fields: [['id', text], ['column', textOrNull]] },
  SET_RACK_ACCESSORY_STYLE: { domain: 'racks', route: 'racks', operation: 'setRackAccessoryStyle', fields: [['id', text], ['patch', record]] },
  REMOVE_RACK_ACCESSORY: { domain: 'racks', route: 'racks', operation: 'removeRackAccessory', fields: [['id', text]] },
  UNASSIGN_RACK: { domain: 'racks', route: 'racks', operation: 'unassignRack', fields: [['rackId', text]] },
  // DIN panels
  SET_DEVICE_DIN_SLOT: { domain: 'electrical_panels', route: 'racks', operation: 'setDeviceDinSlot', intent: 'device', fields: [['id', text], ['dinPanelId', textOrNull], ['row', numOrNull], ['moduleStart', numOrNull]] },
  ADD_DIN_ACCESSORY: { domain: 'electrical_panels', route: 'racks', operation: 'addDinAccessory', intent: 'electrical_panel', fields: [['typeId', text], ['dinPanelId', text], ['row', num], ['moduleStart', num], ['moduleWidth', num]], optional: [['label', text]] },
  RENAME_DIN_ACCESSORY: { domain: 'electrical_panels', route: 'racks', operation: 'renameDinAccessory', fields: [['id', text], ['label', text]] },
  REMOVE_DIN_ACCESSORY: { domain: 'electrical_panels', route: 'racks', operation: 'removeDinAccessory', fields: [['id', text]] },
  UNASSIGN_DIN_PANEL: { domain: 'electrical_panels', route: 'racks', operation: 'unassignDinPanel', fields: [['dinPanelId', text]] },
  // floor plans
  SET_DEVICE_LAYOUT_PLACEMENT: { domain: 'device_layout', route: 'layout', operation: 'setDeviceLayoutPlacement', intent: 'device', fields: [['id', text], ['drawingId', textOrNull], ['x', numOrNull], ['y', numOrNull]], optional: [['layoutFloorId', textOrNull]] },
  MOVE_DEVICE_LAYOUT: { domain: 'device_layout', route: 'layout', operation: 'moveDeviceLayout', intent: 'device', fields: [['id', text], ['x', num], ['y', num]], optional: [['layoutFloorId', textOrNull]] },
  ROTATE_DEVICE_LAYOUT: { domain: 'device_layout', route: 'layout', operation: 'rotateDeviceLayout', intent: 'device', fields: [['id', text]] },
  UNASSIGN_DRAWING: { domain: 'device_layout', route: 'layout', operation: 'unassignDrawing', fields: [['drawingId', text]] },
  APPLY_CAD_TRANSACTION: { domain: null, route: 'layout', fields: [], optional: [['drawingId', textOrNull], ['deviceUpdates', list], ['deviceCopies', list], ['gestureId', text]], open: true },
  APPLY_DRAWING_REVISION_ALIGNMENT: { domain: null, route: 'layout', operation: 'applyDrawingRevisionAlignment', fields: [['deviceUpdates', list], ['connectionUpdates', list]], optional: [['nonReducerBefore', value], ['nonReducerAfter', value]] },
  SET_CONNECTION_LAYOUT_ROUTE: { domain: 'cable_routes', route: 'cables', operation: 'setConnectionLayoutRoute', intent: 'connection', fields: [['id', text], ['points', listOrNull]] },
  // capture windows
  ADD_CAPTURE_WINDOW: { domain: 'project', route: 'captureWindows', operation: 'addCaptureWindow', fields: [['name', text], ['x', num], ['y', num], ['width', num], ['height', num]] },
  RENAME_CAPTURE_WINDOW: { domain: 'project', route: 'captureWindows', operation: 'renameCaptureWindow', fields: [['id', text], ['name', text]] },
  UPDATE_CAPTURE_WINDOW: { domain: 'project', route: 'captureWindows', operation: 'updateCaptureWindow', fields: [['id', text], ['patch', record]] },
  REMOVE_CAPTURE_WINDOW: { domain: 'project', route: 'captureWindows', operation: 'removeCaptureWindow', fields: [['id', text]] },
  // cables
  ADD_CONNECTION: { domain: 'connections', route: 'cables', fields: [['fromDeviceId', text], ['fromPortId', text], ['toDeviceId', text], ['toPortId', text], ['signalType', text]], optional: [['physicalCableTypeId', textOrNull], ['code', text]] },
  APPLY_ZONE_WIRING_COPY: { domain: null, route: 'cables', fields: [['connections', list]] },
  ADD_CONNECTION_ENDPOINT: { domain: 'connections', route: 'cables', operation: 'addConnectionEndpoint', fields: [['connectionId', text], ['deviceId', text], ['portId', text]] },
  REMOVE_CONNECTION_ENDPOINT: { domain: 'connections', route: 'cables', operation: 'removeConnectionEndpoint', fields: [['connectionId', text], ['deviceId', text], ['portId', text]] },
  ADD_SPARE_CONNECTION: { domain: 'connections', route: 'cables', fields: [['fromZone', text], ['toZone', text], ['signalType', text], ['quantity', num]], optional: [['fromZoneId', textOrNull], ['toZoneId', textOrNull], ['codes', textsOrNull], ['physicalCableTypeId', textOrNull]] },
  REPATCH_CONNECTION: { domain: 'connections', route: 'cables', intent: 'connection', fields: [['id', text], ['end', end], ['deviceId', text], ['portId', text]], optional: [['signalType', text]] },
  REATTACH_CONNECTION: { domain: 'connections', route: 'cables', operation: 'reattachConnection', fields: [['connection', record]] },
  REMOVE_CONNECTION: { domain: 'connections', route: 'cables', operation: 'removeConnection', fields: [['id', text]], optional: [['keep', portRef]] },
  SET_CONNECTION_CODE: { domain: 'connections', route: 'cables', intent: 'connection', fields: [['id', text], ['code', text]] },
  SET_CONNECTION_FIELDS: { domain: 'connections', route: 'cables', intent: 'connection', fields: [['id', text], ['patch', record]] },
  SET_MANUAL_POINTS: { domain: 'connections', route: 'cables', intent: 'connection', fields: [['id', text], ['points', listOrNull]], optional: [['zone', textOrNull]] },
  TOGGLE_LOCK: { domain: 'connections', route: 'cables', operation: 'toggleLock', intent: 'connection', fields: [['id', text]] },
  RECOMPUTE_ALL: { domain: 'connections', route: 'cables', operation: 'recomputeAll', fields: [] },
  REMAP_PHYSICAL_CABLE_TYPE: { domain: 'connections', route: 'cables', operation: 'remapPhysicalCableType', fields: [['oldId', text], ['newId', textOrNull]] },
  ADD_CABLE_SEGMENT: { domain: 'connections', route: 'cableSegments', operation: 'addCableSegment', fields: [['id', text], ['segment', record]] },
  UPDATE_CABLE_SEGMENT: { domain: 'connections', route: 'cableSegments', operation: 'updateCableSegment', fields: [['id', text], ['segmentId', text], ['patch', record]] },
  REMOVE_CABLE_SEGMENT: { domain: 'connections', route: 'cableSegments', operation: 'removeCableSegment', fields: [['id', text], ['segmentId', text]] },
  APPLY_CABLE_SEGMENT_FIELDS: { domain: 'connections', route: 'cableSegments', operation: 'applyCableSegmentFields', fields: [['id', text], ['fraction', value], ['fieldValues', record]] },
  RESTORE_CABLE_SEGMENT_FIELDS: { domain: 'connections', route: 'cableSegments', operation: 'restoreCableSegmentFields', fields: [['id', text], ['fraction', value], ['fields', value]] },
  ADD_BRANCH_SEGMENT: { domain: 'connections', route: 'cableSegments', operation: 'addBranchSegment', fields: [['connectionId', text], ['branchId', text], ['segment', record]] },
  UPDATE_BRANCH_SEGMENT: { domain: 'connections', route: 'cableSegments', operation: 'updateBranchSegment', fields: [['connectionId', text], ['branchId', text], ['segmentId', text], ['patch', record]] },
  REMOVE_BRANCH_SEGMENT: { domain: 'connections', route: 'cableSegments', operation: 'removeBranchSegment', fields: [['connectionId', text], ['branchId', text], ['segmentId', text]] },
  APPLY_BRANCH_SEGMENT_FIELDS: { domain: 'connections', route: 'cableSegments', operation: 'applyBranchSegmentFields', fields: [['connectionId', text], ['branchId', text], ['fraction', value], ['fieldValues', record]] },
  RESTORE_BRANCH_SEGMENT_FIELDS: { domain: 'connections', route: 'cableSegments', operation: 'restoreBranchSegmentFields', fields: [['connectionId', text], ['branchId', text], ['fraction', value], ['fields', value]] },
  // settings and codes
  SET_TITLE_BLOCK: { domain: 'project', route: 'settings', operation: 'setTitleBlock', fields: [['patch', record]] },
  SET_CABLE_NUMBERING_MODE: { domain: 'project', route: 'settings', fields: [['mode', text]], optional: [['regenerateExisting', bool]] },
  SET_LOCAL_CABLE_TAG_ENABLED: { domain: 'project', route: 'settings', operation: 'setLocalCableTagEnabled', fields: [['enabled', bool]] },
  SET_CODE_FORMAT: { domain: 'project', route: 'settings', fields: [['codeFormat', value]], optional: [['regenerateExisting', bool]] },
  SET_CABLE_CODE_TEMPLATE: { domain: null, route: 'settings', operation: 'setCableCodeTemplate', fields: [['template', value]] },
  APPLY_CABLE_CODE_REGENERATION: { domain: null, route: 'settings', operation: 'applyCableCodeRegenerationPlan', fields: [['plan', value]] },
  SET_TRICICLO_BLOCK_SIZE: { domain: null, route: 'settings', fields: [['size', num]], optional: [['regenerateExisting', bool]] },
  // editor state, outside the undo history
  SELECT: { domain: null, route: 'editor', operation: 'select', fields: [['selection', value]] },
  SET_DEVICE_SELECTION: { domain: null, route: 'editor', operation: 'setDeviceSelection', fields: [['ids', texts]] },
  TOGGLE_DEVICE_SELECTION: { domain: null, route: 'editor', operation: 'toggleDeviceSelection', fields: [['id', text]] },
  SET_EDIT_MODE: { domain: null, route: 'editor', operation: 'setEditMode', fields: [['value', value]] },
  SET_SIZE_EDIT_MODE: { domain: null, route: 'editor', operation: 'setSizeEditMode', fields: [['value', value]] },
  SET_PORT_EDIT_MODE: { domain: null, route: 'editor', operation: 'setPortEditMode', fields: [['value', value]] },
  SET_CLICK_CONNECT_MODE: { domain: null, route: 'editor', operation: 'setClickConnectMode', fields: [['value', value]] },
  SET_MULTI_SELECT_MODE: { domain: null, route: 'editor', operation: 'setMultiSelectMode', fields: [['value', value]] },
  SET_PAN_MODE: { domain: null, route: 'editor', operation: 'setPanMode', fields: [['value', value]] },
  SET_BOUNDARY_PICK_MODE: { domain: null, route: 'editor', operation: 'setBoundaryPickMode', fields: [['value', value]], optional: [['branchId', textOrNull]] },
  SET_BOUNDARY_DRAFT: { domain: null, route: 'editor', operation: 'setBoundaryDraft', fields: [['draft', value]] },
  SET_DRAWING_EDITOR_TARGET: { domain: null, route: 'editor', operation: 'setDrawingEditorTarget', fields: [['target', value]] },
  SET_PORT_SHAPE_EDITOR_TYPE: { domain: null, route: 'editor', operation: 'setPortShapeEditorType', fields: [['typeId', textOrNull]] },
  TOGGLE_ZONE_FILTER: { domain: null, route: 'editor', operation: 'toggleZoneFilter', fields: [['zone', text]] },
  CLEAR_ZONE_FILTER: { domain: null, route: 'editor', operation: 'clearZoneFilter', fields: [] },
  SET_ZONE_FILTER: { domain: null, route: 'editor', operation: 'setZoneFilter', fields: [['zones', textsOrNull]] },
  TOGGLE_CABLE_TYPE_VISIBILITY: { domain: null, route: 'editor', operation: 'toggleCableTypeVisibility', fields: [['cableType', text]] },
  // governance
  SET_LIFECYCLE: { domain: 'project', route: 'governance', permission: 'lifecycle.change', fields: [['to', text]], optional: [['note', text], ['auditSeed', text]] },
  RECORD_AUDIT_EVENT: { domain: 'project', route: 'governance', permission: 'members.manage', fields: [['draft', record]] },
  ADD_REVISION: { domain: 'project', route: 'governance', operation: 'addRevision', permission: 'revision.create', fields: [['revision', record]], optional: [['auditSeed', text]] },
  RESTORE_REVISION: { domain: 'project', route: 'governance', permission: 'revision.restore', fields: [['revision', record], ['snapshot', value]], optional: [['preRestore', value], ['auditSeed', text]] },
  SET_REVISION_NUMBERS: { domain: 'project', route: 'governance', operation: 'adoptRevisionNumbers', permission: 'edit', fields: [['numbers', value]] },
  // agent changes
  APPLY_AGENT_BATCH: { domain: 'devices', route: 'agent', fields: [], open: true },
  // commissioning
  SET_DEVICE_COMMISSIONING: { domain: 'commissioning', route: 'commissioning', intent: 'device', fields: [['id', text], ['patch', record], ['at', text]], optional: [['by', value]] },
  COMMISSION_DEVICE: { domain: 'commissioning', route: 'commissioning', intent: 'device', fields: [['id', text], ['at', text]], optional: [['by', value]] },
  SET_DEVICE_FIELD_DATA: { domain: 'commissioning', route: 'commissioning', intent: 'device', fields: [['id', text], ['patch', record], ['at', text]], optional: [['by', value]] },
  ADD_CABLE_TEST: { domain: 'commissioning', route: 'commissioning', intent: 'connection', fields: [['id', text], ['record', record], ['at', text]], optional: [['by', value]] },
  VERIFY_CABLE: { domain: 'commissioning', route: 'commissioning', intent: 'connection', fields: [['id', text], ['at', text]], optional: [['by', value]] },
  ADD_ISSUE: { domain: 'commissioning', route: 'commissioning', fields: [['issue', record], ['at', text]], optional: [['by', value]] },
  UPDATE_ISSUE: { domain: 'commissioning', route: 'commissioning', fields: [['id', text], ['patch', record], ['at', text]], optional: [['by', value]] },
  ADD_ISSUE_COMMENT: { domain: 'commissioning', route: 'commissioning', fields: [['id', text], ['comment', record], ['at', text]], optional: [['by', value]] },
  REMOVE_ISSUE: { domain: 'commissioning', route: 'commissioning', operation: 'removeIssue', fields: [['id', text]] },
  ADD_ATTACHMENT: { domain: 'commissioning', route: 'commissioning', fields: [['attachment', record], ['at', text]], optional: [['by', value]] },
  UPDATE_ATTACHMENT: { domain: 'commissioning', route: 'commissioning', operation: 'updateAttachment', fields: [['id', text], ['patch', record]] },
  REMOVE_ATTACHMENT: { domain: 'commissioning', route: 'commissioning', operation: 'removeAttachment', fields: [['id', text]] },
  // network
  ADD_NETWORK_INTERFACE: { domain: 'network', route: 'network', fields: [['iface', record], ['at', text]], optional: [['by', value]] },
  UPDATE_NETWORK_INTERFACE: { domain: 'network', route: 'network', fields: [['id', text], ['patch', record], ['at', text]], optional: [['by', value]] },
  REMOVE_NETWORK_INTERFACE: { domain: 'network', route: 'network', operation: 'removeNetworkInterface', fields: [['id', text]] },
  ASSIGN_NEXT_IPV4: { domain: 'network', route: 'network', fields: [['id', text], ['at', text]], optional: [['subnetId', textOrNull], ['by', value]] },
  ADD_SUBNET: { domain: 'network', route: 'network', fields: [['subnet', record]] },
  UPDATE_SUBNET: { domain: 'network', route: 'network', operation: 'updateSubnet', fields: [['id', text], ['patch', record]] },
  REMOVE_SUBNET: { domain: 'network', route: 'network', operation: 'removeSubnet', fields: [['id', text]] },
  SET_SWITCH_PORT: { domain: 'network', route: 'network', operation: 'setSwitchPort', fields: [['deviceId', text], ['portId', text], ['patch', record]] },
  SET_SWITCH_PORTS: { domain: 'network', route: 'network', operation: 'setSwitchPorts', fields: [['entries', list]] },
  UNASSIGN_VLAN: { domain: 'network', route: 'network', operation: 'unassignVlan', fields: [['vlanId', text]] },
  // loading
  LOAD_PROJECT: { domain: null, route: 'load', operation: 'loadProject', fields: [['data', value]], optional: [['keepEditorState', bool]] },
} as const satisfies Record<string, ActionDefinition>;

type Table = typeof ACTIONS;
export type ProjectActionType = keyof Table;

type TypeOf<F> = F extends readonly [string, FieldType<infer T>] ? T : never;
type FieldsOf<K extends ProjectActionType> = Table[K]['fields'];
type OptionalOf<K extends ProjectActionType> = Table[K] extends { optional: infer O extends readonly Field[] } ? O : readonly [];
type Values<F extends readonly Field[]> = { -readonly [I in keyof F]: TypeOf<F[I]> };

/** The payload of an action type: its fields, the optional ones optional. */
export type ActionPayload<K extends ProjectActionType> = { [F in FieldsOf<K>[number] as F[0]]: TypeOf<F> } & {
  [F in OptionalOf<K>[number] as F[0]]?: TypeOf<F>;
} & (Table[K] extends { open: true } ? { [field: string]: unknown } : unknown) & { auditSeed?: string };

/** One action of the project, typed by its type. */
export type ProjectAction = { [K in ProjectActionType]: { type: K } & ActionPayload<K> }[ProjectActionType];
export type ProjectActionOf<K extends ProjectActionType> = Extract<ProjectAction, { type: K }>;

/** The arguments of an action type's store operation, in field order. */
export type OperationArgs<K extends ProjectActionType> = [...Values<FieldsOf<K>>, ...Partial<Values<OptionalOf<K>>>];

type OperationTypes = { [K in ProjectActionType]: Table[K] extends { operation: string } ? K : never }[ProjectActionType];
/** The store operations that only build one action from their arguments and dispatch it. */
export type PlainOperations = { [K in OperationTypes as Table[K]['operation']]: (...args: OperationArgs<K>) => void };

const entries = Object.entries(ACTIONS) as Array<[ProjectActionType, ActionDefinition]>;

export const PROJECT_ACTION_TYPES: readonly ProjectActionType[] = entries.map(([type]) => type);

export const BASE_CHANGE_DOMAINS: Readonly<Record<ProjectActionType, ChangeDomain | null>> = Object.fromEntries(
  entries.map(([type, definition]) => [type, definition.domain]),
) as Record<ProjectActionType, ChangeDomain | null>;

export function actionTypesOfRoute(route: ActionRoute): ReadonlySet<string> {
  return new Set(entries.filter(([, definition]) => definition.route === route).map(([type]) => type));
}

export const ROUTE_OF_ACTION: ReadonlyMap<string, ActionRoute> = new Map(entries.map(([type, definition]) => [type, definition.route]));

/** Selection, modes and filters: no edit right, no audit context, no undo step. */
export const UI_ONLY_ACTIONS: ReadonlySet<string> = actionTypesOfRoute('editor');
export const isUiOnlyAction = (type: string): boolean => UI_ONLY_ACTIONS.has(type);

export const INTENT_OF_ACTION: ReadonlyMap<string, IntentTarget> = new Map(
  entries.flatMap(([type, definition]) => (definition.intent ? [[type, definition.intent] as const] : [])),
);

export const PERMISSION_OF_ACTION: ReadonlyMap<string, string> = new Map(
  entries.flatMap(([type, definition]) => (definition.permission ? [[type, definition.permission] as const] : [])),
);

/** Every payload field an action type names, required ones first. */
export const PAYLOAD_FIELDS: ReadonlyMap<string, readonly string[]> = new Map(
  entries.map(([type, definition]) => [type, [...definition.fields, ...(definition.optional ?? [])].map(([name]) => name)]),
);

/** Plain operations: name, action type, payload field names in argument order. */
export const PLAIN_OPERATIONS: ReadonlyArray<readonly [string, ProjectActionType, readonly string[]]> = entries.flatMap(([type, definition]) =>
  definition.operation ? [[definition.operation, type, PAYLOAD_FIELDS.get(type) ?? []] as const] : [],
);
