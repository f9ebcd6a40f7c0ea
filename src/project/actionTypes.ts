// The 129 project action types by domain, with the change domain each reports for
// synchronisation (null: none). UNDO and REDO are history-only and not among them.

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

const table = {
  // devices
  ADD_DEVICE: 'devices',
  MOVE_DEVICE: 'devices',
  UPDATE_DEVICE_POSITIONS_BATCH: null,
  SET_DEVICE_ZONE: 'devices',
  SET_DEVICE_SIZE: 'devices',
  SET_DEVICE_LAYOUT_SIZE: null,
  SET_DEVICE_PART_NUMBER: 'devices',
  SET_DEVICE_STYLE: 'devices',
  SET_DEVICES_STYLE: 'devices',
  PIN_DEVICE_TO_ZONE: 'devices',
  UNPIN_DEVICE_FROM_ZONE: 'devices',
  ROTATE_DEVICE: 'devices',
  SET_DEVICE_PORTS: 'devices',
  REMAP_PORT_ENDPOINTS: 'connections',
  ACCEPT_LIVE_PORT_DEFINITIONS: null,
  REMOVE_DEVICE: 'devices',
  REMOVE_DEVICES_BULK: null,
  REPLACE_DEVICE_TYPE: 'devices',
  RENAME_DEVICE: 'devices',
  RENAME_ALL_OF_TYPE: 'devices',
  // kits
  ADD_KIT_INSTANCE: 'equipment',
  REMOVE_KIT_COMPONENT: 'equipment',
  REMOVE_KIT_INSTANCE: 'equipment',
  DETACH_KIT_COMPONENT: 'equipment',
  DUPLICATE_KIT_INSTANCE: 'equipment',
  // racks
  SET_DEVICE_RACK_SLOT: 'racks',
  SET_DEVICE_RACK_COLUMN: 'racks',
  SET_DEVICE_CONTAINER: 'racks',
  SET_CONTAINER_POSITIONS_BATCH: 'racks',
  NORMALIZE_RACK_ASSIGNMENTS: 'racks',
  ADD_RACK_ACCESSORY: 'racks',
  SET_RACK_ACCESSORY_SLOT: 'racks',
  SET_RACK_ACCESSORY_COLUMN: 'racks',
  SET_RACK_ACCESSORY_STYLE: 'racks',
  REMOVE_RACK_ACCESSORY: 'racks',
  UNASSIGN_RACK: 'racks',
  // DIN panels
  SET_DEVICE_DIN_SLOT: 'electrical_panels',
  ADD_DIN_ACCESSORY: 'electrical_panels',
  RENAME_DIN_ACCESSORY: 'electrical_panels',
  REMOVE_DIN_ACCESSORY: 'electrical_panels',
  UNASSIGN_DIN_PANEL: 'electrical_panels',
  // floor plans
  SET_DEVICE_LAYOUT_PLACEMENT: 'device_layout',
  MOVE_DEVICE_LAYOUT: 'device_layout',
  ROTATE_DEVICE_LAYOUT: 'device_layout',
  UNASSIGN_DRAWING: 'device_layout',
  APPLY_CAD_TRANSACTION: null,
  APPLY_DRAWING_REVISION_ALIGNMENT: null,
  SET_CONNECTION_LAYOUT_ROUTE: 'cable_routes',
  // capture windows
  ADD_CAPTURE_WINDOW: 'project',
  RENAME_CAPTURE_WINDOW: 'project',
  UPDATE_CAPTURE_WINDOW: 'project',
  REMOVE_CAPTURE_WINDOW: 'project',
  // cables
  ADD_CONNECTION: 'connections',
  APPLY_ZONE_WIRING_COPY: null,
  ADD_CONNECTION_ENDPOINT: 'connections',
  REMOVE_CONNECTION_ENDPOINT: 'connections',
  ADD_SPARE_CONNECTION: 'connections',
  REPATCH_CONNECTION: 'connections',
  REATTACH_CONNECTION: 'connections',
  REMOVE_CONNECTION: 'connections',
  SET_CONNECTION_CODE: 'connections',
  SET_CONNECTION_FIELDS: 'connections',
  SET_MANUAL_POINTS: 'connections',
  TOGGLE_LOCK: 'connections',
  RECOMPUTE_ALL: 'connections',
  REMAP_PHYSICAL_CABLE_TYPE: 'connections',
  ADD_CABLE_SEGMENT: 'connections',
  UPDATE_CABLE_SEGMENT: 'connections',
  REMOVE_CABLE_SEGMENT: 'connections',
  APPLY_CABLE_SEGMENT_FIELDS: 'connections',
  RESTORE_CABLE_SEGMENT_FIELDS: 'connections',
  ADD_BRANCH_SEGMENT: 'connections',
  UPDATE_BRANCH_SEGMENT: 'connections',
  REMOVE_BRANCH_SEGMENT: 'connections',
  APPLY_BRANCH_SEGMENT_FIELDS: 'connections',
  RESTORE_BRANCH_SEGMENT_FIELDS: 'connections',
  // settings and codes
  SET_TITLE_BLOCK: 'project',
  SET_CABLE_NUMBERING_MODE: 'project',
  SET_LOCAL_CABLE_TAG_ENABLED: 'project',
  SET_CODE_FORMAT: 'project',
  SET_CABLE_CODE_TEMPLATE: null,
  APPLY_CABLE_CODE_REGENERATION: null,
  SET_TRICICLO_BLOCK_SIZE: null,
  // editor state (UI-only)
  SELECT: null,
  SET_DEVICE_SELECTION: null,
  TOGGLE_DEVICE_SELECTION: null,
  SET_EDIT_MODE: null,
  SET_SIZE_EDIT_MODE: null,
  SET_PORT_EDIT_MODE: null,
  SET_CLICK_CONNECT_MODE: null,
  SET_MULTI_SELECT_MODE: null,
  SET_PAN_MODE: null,
  SET_BOUNDARY_PICK_MODE: null,
  SET_BOUNDARY_DRAFT: null,
  SET_DRAWING_EDITOR_TARGET: null,
  SET_PORT_SHAPE_EDITOR_TYPE: null,
  TOGGLE_ZONE_FILTER: null,
  CLEAR_ZONE_FILTER: null,
  SET_ZONE_FILTER: null,
  TOGGLE_CABLE_TYPE_VISIBILITY: null,
  // governance
  SET_LIFECYCLE: 'project',
  RECORD_AUDIT_EVENT: 'project',
  ADD_REVISION: 'project',
  RESTORE_REVISION: 'project',
  SET_REVISION_NUMBERS: 'project',
  // agent changes
  APPLY_AGENT_BATCH: 'devices',
  // commissioning
  SET_DEVICE_COMMISSIONING: 'commissioning',
  COMMISSION_DEVICE: 'commissioning',
  SET_DEVICE_FIELD_DATA: 'commissioning',
  ADD_CABLE_TEST: 'commissioning',
  VERIFY_CABLE: 'commissioning',
  ADD_ISSUE: 'commissioning',
  UPDATE_ISSUE: 'commissioning',
  ADD_ISSUE_COMMENT: 'commissioning',
  REMOVE_ISSUE: 'commissioning',
  ADD_ATTACHMENT: 'commissioning',
  UPDATE_ATTACHMENT: 'commissioning',
  REMOVE_ATTACHMENT: 'commissioning',
  // network
  ADD_NETWORK_INTERFACE: 'network',
  UPDATE_NETWORK_INTERFACE: 'network',
  REMOVE_NETWORK_INTERFACE: 'network',
  ASSIGN_NEXT_IPV4: 'network',
  ADD_SUBNET: 'network',
  UPDATE_SUBNET: 'network',
  REMOVE_SUBNET: 'network',
  SET_SWITCH_PORT: 'network',
  SET_SWITCH_PORTS: 'network',
  UNASSIGN_VLAN: 'network',
  // loading
  LOAD_PROJECT: null,
} as const satisfies Record<string, ChangeDomain | null>;

export type ProjectActionType = keyof typeof table;
export const PROJECT_ACTION_TYPES = Object.keys(table) as ProjectActionType[];
export const BASE_CHANGE_DOMAINS: Readonly<Record<ProjectActionType, ChangeDomain | null>> = table;

export const UI_ONLY_ACTIONS: ReadonlySet<string> = new Set([
  'SELECT',
  'SET_DEVICE_SELECTION',
  'TOGGLE_DEVICE_SELECTION',
  'SET_EDIT_MODE',
  'SET_SIZE_EDIT_MODE',
  'SET_PORT_EDIT_MODE',
  'SET_CLICK_CONNECT_MODE',
  'SET_MULTI_SELECT_MODE',
  'SET_PAN_MODE',
  'SET_BOUNDARY_PICK_MODE',
  'SET_BOUNDARY_DRAFT',
  'SET_DRAWING_EDITOR_TARGET',
  'SET_PORT_SHAPE_EDITOR_TYPE',
  'TOGGLE_ZONE_FILTER',
  'CLEAR_ZONE_FILTER',
  'SET_ZONE_FILTER',
  'TOGGLE_CABLE_TYPE_VISIBILITY',
]);

export const isUiOnlyAction = (type: string): boolean => UI_ONLY_ACTIONS.has(type);
