// Entity-level patch operations: what a save changed, record by record, so that another device can
// tell whether its own pending edits collide and replay them onto a newer revision.

export const PATCH_SCHEMA_VERSION = 1;

/** Entity type → the bundle list that holds its records. */
export const ENTITY_COLLECTIONS: Readonly<Record<string, string>> = Object.freeze({
  device: 'devices',
  connection: 'connections',
  rack_accessory: 'rackAccessories',
  din_accessory: 'dinPanelAccessories',
  capture_window: 'captureWindows',
  rack: 'racks',
  zone: 'zones',
  floor: 'floors',
  vlan: 'vlans',
  electrical_panel: 'dinPanels',
  drawing: 'drawings',
  subnet: 'subnets',
  audit_event: 'auditEvents',
  cable_route: 'deviceLayoutRoutes',
  device_layout_zone: 'deviceLayoutZones',
  device_layout_floor: 'deviceLayoutFloors',
  device_layout_junction: 'deviceLayoutJunctions',
  device_layout_dimension: 'deviceLayoutDimensions',
  physical_cable_type: 'physicalCableTypes',
  kit_instance: 'kitInstances',
  device_type_fallback: 'deviceTypeFallbacks',
  issue: 'issues',
  attachment: 'attachments',
  network_interface: 'networkInterfaces',
  switch_port: 'switchPorts',
  revision: 'revisions',
});

/** The project settings a `project_meta` operation carries. */
export const PROJECT_META_FIELDS = ['titleBlock', 'cableNumberingMode', 'localCableTagEnabled', 'codeFormat', 'cableCodeTemplate', 'tricicloBlockSize', 'lifecycle'] as const;

export type EntityPatch =
  | { op: 'upsert'; entityType: string; entityId: string; value: Record<string, unknown> }
  | { op: 'delete'; entityType: string; entityId: string }
  | { op: 'project_meta'; value: Record<string, unknown> }
  | { op: 'project_replace' }
  | { op: 'project_initialization' };

export interface ChangeSet {
  revision?: number;
  patchSchemaVersion: number;
  operations: EntityPatch[];
}

/** What the outbox held when a save or a merge started: each key with the version it had. */
export interface OutboxSnapshot {
  dirty: ReadonlyMap<string, number>;
  deleted: ReadonlyMap<string, number>;
  /** The meta flag's version, or null when the settings are not pending. */
  meta: number | null;
}

const PROJECT_WIDE_OPS: ReadonlySet<string> = new Set(['project_replace', 'project_initialization', 'project_meta']);

export const entityKey = (entityType: string, entityId: string): string => `${entityType}:${entityId}`;

/** Splits at the first colon: entity types have none, ids may. */
export function parseEntityKey(key: string): { entityType: string; entityId: string } | null {
  const at = key.indexOf(':');
  if (at <= 0) return null;
  return { entityType: key.slice(0, at), entityId: key.slice(at + 1) };
}

type Bundle = Readonly<Record<string, unknown>>;
type Entity = Record<string, unknown> & { id: string };

const isEntity = (value: unknown): value is Entity =>
  typeof value === 'object' && value !== null && typeof (value as { id?: unknown }).id === 'string';

function recordsOf(bundle: Bundle, list: string): unknown[] {
  const value = bundle[list];
  return Array.isArray(value) ? value : [];
}

export function projectMetaValues(bundle: Bundle): Record<string, unknown> {
  const values: Record<string, unknown> = {};
  for (const field of PROJECT_META_FIELDS) values[field] = bundle[field] ?? null;
  return values;
}

/** Upserts of the dirty records still present, deletes, then the settings; in that order. */
export function buildPatchOperations(snapshot: OutboxSnapshot, bundle: Bundle): EntityPatch[] {
  const indexes = new Map<string, Map<string, Entity>>();
  const indexOf = (list: string) => {
    let index = indexes.get(list);
    if (!index) {
      index = new Map();
      for (const record of recordsOf(bundle, list)) if (isEntity(record)) index.set(record.id, record);
      indexes.set(list, index);
    }
    return index;
  };
  const upserts: EntityPatch[] = [];
  const deletes: EntityPatch[] = [];
  for (const key of snapshot.dirty.keys()) {
    const parsed = parseEntityKey(key);
    const list = parsed ? ENTITY_COLLECTIONS[parsed.entityType] : undefined;
    if (!parsed || !list) continue;
    const record = indexOf(list).get(parsed.entityId);
    if (record) upserts.push({ op: 'upsert', entityType: parsed.entityType, entityId: parsed.entityId, value: record });
  }
  for (const key of snapshot.deleted.keys()) {
    const parsed = parseEntityKey(key);
    if (parsed && ENTITY_COLLECTIONS[parsed.entityType]) deletes.push({ op: 'delete', entityType: parsed.entityType, entityId: parsed.entityId });
  }
  const meta: EntityPatch[] = snapshot.meta !== null ? [{ op: 'project_meta', value: projectMetaValues(bundle) }] : [];
  return [...upserts, ...deletes, ...meta];
}

/** The bundle with the change set's operations applied in order; unknown entity types are skipped. */
export function applyChangeSet(bundle: Bundle, changeSet: Pick<ChangeSet, 'operations'>): Record<string, unknown> {
  const next: Record<string, unknown> = { ...bundle };
  const copied = new Set<string>();
  const listFor = (name: string): unknown[] => {
    if (!copied.has(name)) {
      next[name] = [...recordsOf(next, name)];
      copied.add(name);
    }
    return next[name] as unknown[];
  };
  for (const operation of Array.isArray(changeSet.operations) ? changeSet.operations : []) {
    if (!operation || typeof operation !== 'object') continue;
    if (operation.op === 'project_meta') {
      if (operation.value && typeof operation.value === 'object') Object.assign(next, operation.value);
      continue;
    }
    if (operation.op !== 'upsert' && operation.op !== 'delete') continue;
    const name = ENTITY_COLLECTIONS[operation.entityType];
    if (!name || typeof operation.entityId !== 'string') continue;
    const list = listFor(name);
    if (operation.op === 'delete') {
      next[name] = list.filter((record) => !(isEntity(record) && record.id === operation.entityId));
      copied.add(name);
      continue;
    }
    if (!isEntity(operation.value)) continue;
    const at = list.findIndex((record) => isEntity(record) && record.id === operation.entityId);
    if (at >= 0) list[at] = operation.value;
    else list.push(operation.value);
  }
  return next;
}

/** The entity keys a change set upserts or deletes. */
export function changeSetKeys(changeSet: Pick<ChangeSet, 'operations'>): Set<string> {
  const keys = new Set<string>();
  for (const operation of Array.isArray(changeSet.operations) ? changeSet.operations : []) {
    if (operation && (operation.op === 'upsert' || operation.op === 'delete') && typeof operation.entityType === 'string') {
      keys.add(entityKey(operation.entityType, String(operation.entityId)));
    }
  }
  return keys;
}

export const hasProjectWideOperation = (changeSet: Pick<ChangeSet, 'operations'>): boolean =>
  (Array.isArray(changeSet.operations) ? changeSet.operations : []).some((operation) => !!operation && PROJECT_WIDE_OPS.has(operation.op));

/** Either side changed the whole project or its settings, or both touched one entity. */
export function changeSetsConflict(a: Pick<ChangeSet, 'operations'>, b: Pick<ChangeSet, 'operations'>): boolean {
  if (hasProjectWideOperation(a) || hasProjectWideOperation(b)) return true;
  const keysOfA = changeSetKeys(a);
  for (const key of changeSetKeys(b)) if (keysOfA.has(key)) return true;
  return false;
}
