// Whether local pending edits can be replayed onto a newer remote revision without harm: the
// remote history must be complete and readable, the two sides must not touch the same records or
// the project as a whole, and a product replaced on one side must not meet cables or loads the
// other side added to it, nor may the two sides together overfill a rack that each alone fits.
import { sourceText, translate } from '../../../i18n';
import { withProjectDeviceTypeFallbacks } from '../../../library/deviceTypes';
import { rackOccupancyFindings } from '../../../project/rackRules';
import { deepEqualValues } from '../../../project/typeFallbacks';
import type { Device, RackAccessory } from '../../../project/records';
import { applyChangeSet, changeSetKeys, changeSetsConflict, hasProjectWideOperation, type ChangeSet, type EntityPatch } from '../patches';

export type MergeConflictReason =
  | 'entity_overlap'
  | 'dependency_conflict'
  | 'project_wide_change'
  | 'history_incomplete'
  | 'unsupported_patch_schema'
  | 'unsupported_project_schema'
  | 'invalid_patch'
  | 'permission_revoked';

export interface DependencyFinding {
  kind: 'reference' | CapacityCheck;
  deviceId?: string;
  referencedBy?: string;
  identity?: string;
  values?: { local: number; remote: number; candidate: number };
}

export type MergeVerdict =
  | { safe: true }
  | { safe: false; reason: MergeConflictReason | string; overlap?: string[]; dependency?: DependencyFinding };

export const MERGE_CONFLICT_MESSAGES: Readonly<Record<string, string>> = {
  entity_overlap: sourceText('Un elemento è stato modificato sia localmente che da un collaboratore.'),
  dependency_conflict: sourceText('La sostituzione di un prodotto è in conflitto con collegamenti o carichi aggiunti da un collaboratore.'),
  project_wide_change: sourceText('Una modifica su larga scala del progetto è in conflitto con le modifiche locali.'),
  history_incomplete: sourceText('Lo storico delle modifiche non è completo per un merge sicuro.'),
  unsupported_patch_schema: sourceText('Una revisione remota usa un formato patch non supportato da questo client.'),
  unsupported_project_schema: sourceText('Il progetto remoto usa una versione dati non supportata da questo client.'),
  invalid_patch: sourceText('Il contesto di merge ricevuto non è valido.'),
  permission_revoked: sourceText('I permessi di modifica non sono più validi per questo progetto.'),
};

const SAFE: MergeVerdict = Object.freeze({ safe: true });

export function mergeConflictMessage(verdict: MergeVerdict): string {
  if (verdict.safe) return '';
  const text = MERGE_CONFLICT_MESSAGES[verdict.reason];
  return text ? translate(text) : translate('Conflitto rilevato — modifica non unita automaticamente.');
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null && !Array.isArray(value);

export function validateMergeContext(context: unknown, supportedPatchVersion: number): MergeVerdict {
  if (!isObject(context)) return { safe: false, reason: 'invalid_patch' };
  if (context.historyIncomplete === true) return { safe: false, reason: 'history_incomplete' };
  const sets = context.changeSets;
  if (sets !== undefined && !Array.isArray(sets)) return { safe: false, reason: 'invalid_patch' };
  for (const set of (sets as unknown[] | undefined) ?? []) {
    if (!isObject(set) || !Array.isArray(set.operations)) return { safe: false, reason: 'invalid_patch' };
    if (set.patchSchemaVersion !== supportedPatchVersion) return { safe: false, reason: 'unsupported_patch_schema' };
  }
  if (!isObject(context.bundle) || typeof context.currentRevision !== 'number') return { safe: false, reason: 'invalid_patch' };
  return SAFE;
}

const remoteOperations = (changeSets: ReadonlyArray<ChangeSet>): EntityPatch[] => changeSets.flatMap((set) => set.operations);

/** The last operation on each entity key. */
export function finalOperations(operations: ReadonlyArray<EntityPatch>): Map<string, EntityPatch> {
  const last = new Map<string, EntityPatch>();
  for (const operation of operations) {
    if (operation && (operation.op === 'upsert' || operation.op === 'delete')) last.set(`${operation.entityType}:${operation.entityId}`, operation);
  }
  return last;
}

const sameEffect = (a: EntityPatch | undefined, b: EntityPatch | undefined): boolean =>
  !!a && !!b && a.op === b.op && (a.op === 'delete' || (a.op === 'upsert' && b.op === 'upsert' && deepEqualValues(a.value, b.value)));

/**
 * Both sides touching one record collide, unless both left it exactly alike (two devices taking
 * the same snapshot of a library type, say): replaying ours then changes nothing of theirs.
 */
export function checkMergeOverlap(localPatch: ReadonlyArray<EntityPatch>, remoteChangeSets: ReadonlyArray<ChangeSet>): MergeVerdict {
  if (remoteChangeSets.length === 0) return SAFE;
  const local = { operations: [...localPatch] };
  const remote = { operations: remoteOperations(remoteChangeSets) };
  if (!changeSetsConflict(local, remote)) return SAFE;
  if (hasProjectWideOperation(local) || hasProjectWideOperation(remote)) return { safe: false, reason: 'project_wide_change' };
  const localFinal = finalOperations(local.operations);
  const remoteFinal = finalOperations(remote.operations);
  const localKeys = changeSetKeys(local);
  const overlap = [...changeSetKeys(remote)].filter((key) => localKeys.has(key) && !sameEffect(localFinal.get(key), remoteFinal.get(key))).sort();
  return overlap.length === 0 ? SAFE : { safe: false, reason: 'entity_overlap', overlap };
}

/** The remote bundle with the local patch replayed onto it. */
export function applyLocalPatch(remoteBundle: Readonly<Record<string, unknown>>, localPatch: ReadonlyArray<EntityPatch>): Record<string, unknown> {
  return applyChangeSet(remoteBundle, { operations: [...localPatch] });
}

type Bundle = Readonly<Record<string, unknown>>;

const listOf = <T>(bundle: Bundle, key: string): T[] => (Array.isArray(bundle[key]) ? (bundle[key] as T[]) : []);

const deviceIdsTouched = (keys: ReadonlySet<string>): Set<string> =>
  new Set([...keys].filter((key) => key.startsWith('device:')).map((key) => key.slice('device:'.length)));

/** Records among `keys` in `bundle` that point at device `deviceId`; their entity keys. */
function referencesTo(deviceId: string, keys: ReadonlySet<string>, bundle: Bundle): string[] {
  const hits: string[] = [];
  const consider = (type: string, list: string, refers: (record: Record<string, unknown>) => boolean) => {
    for (const record of listOf<Record<string, unknown>>(bundle, list)) {
      const key = `${type}:${String(record?.id)}`;
      if (record && keys.has(key) && refers(record)) hits.push(key);
    }
  };
  consider('connection', 'connections', (cable) => {
    if (cable.fromDeviceId === deviceId || cable.toDeviceId === deviceId) return true;
    return Array.isArray(cable.toEndpoints) && cable.toEndpoints.some((end) => isObject(end) && end.deviceId === deviceId);
  });
  consider('network_interface', 'networkInterfaces', (record) => record.deviceId === deviceId);
  consider('switch_port', 'switchPorts', (record) => record.deviceId === deviceId);
  consider('kit_instance', 'kitInstances', (kit) => Array.isArray(kit.components) && kit.components.some((c) => isObject(c) && c.deviceId === deviceId));
  return hits;
}

export type CapacityCheck = 'capacity' | 'overlap' | 'graphPoe' | 'rackPoe' | 'outlets';

/** The load figures of one bundle per check: identity → amount beyond what fits. */
export type CapacityMaps = Record<CapacityCheck, ReadonlyMap<string, number>>;

/** Rack units used beyond each rack's height, and units shared by two occupants, per identity. */
function rackMaps(bundle: Bundle): Pick<CapacityMaps, 'capacity' | 'overlap'> {
  const devices = listOf<Device>(bundle, 'devices');
  const accessories = listOf<RackAccessory>(bundle, 'rackAccessories');
  const racks = new Map(listOf<{ id: string; totalU?: number }>(bundle, 'racks').map((rack) => [rack.id, rack]));
  const used = new Set<string>();
  for (const device of devices) if (device.rackId) used.add(device.rackId);
  for (const accessory of accessories) if (accessory.rackId) used.add(accessory.rackId);
  const capacity = new Map<string, number>();
  const overlap = new Map<string, number>();
  withProjectDeviceTypeFallbacks(listOf(bundle, 'deviceTypeFallbacks'), () => {
    for (const rackId of used) {
      const rack = racks.get(rackId);
      if (!rack) continue;
      const findings = rackOccupancyFindings(devices, accessories, rackId, Number(rack.totalU) || 0);
      for (const [identity, value] of findings.capacity) capacity.set(identity, value);
      for (const [identity, value] of findings.overlap) overlap.set(identity, value);
    }
  });
  return { capacity, overlap };
}

/**
 * Power figures come from the power planning, which start-up installs; until then they are empty
 * and the merge checks racks only.
 */
let powerMaps: (bundle: Bundle) => Pick<CapacityMaps, 'graphPoe' | 'rackPoe' | 'outlets'> = () => ({ graphPoe: new Map(), rackPoe: new Map(), outlets: new Map() });

export function installPowerLoadMaps(compute: typeof powerMaps): void {
  powerMaps = compute;
}

export function capacityMapsOf(bundle: Bundle): CapacityMaps {
  return { ...rackMaps(bundle), ...powerMaps(bundle) };
}

const CAPACITY_ORDER: ReadonlyArray<CapacityCheck> = ['capacity', 'overlap', 'graphPoe', 'rackPoe', 'outlets'];

export interface DependencyInput {
  localPatch: ReadonlyArray<EntityPatch>;
  remoteChangeSets: ReadonlyArray<ChangeSet>;
  localBundle: Bundle;
  remoteBundle: Bundle;
  candidateBundle: Bundle;
}

export function checkMergeDependencies(input: DependencyInput): MergeVerdict {
  const localKeys = changeSetKeys({ operations: [...input.localPatch] });
  const remoteKeys = changeSetKeys({ operations: remoteOperations(input.remoteChangeSets) });
  const localDevices = new Map(listOf<Device>(input.localBundle, 'devices').map((d) => [d.id, d]));
  const remoteDevices = new Map(listOf<Device>(input.remoteBundle, 'devices').map((d) => [d.id, d]));
  const touchedLocally = deviceIdsTouched(localKeys);
  const touchedRemotely = deviceIdsTouched(remoteKeys);
  for (const [deviceId, side] of [
    ...[...touchedLocally].filter((id) => !touchedRemotely.has(id)).map((id) => [id, 'local'] as const),
    ...[...touchedRemotely].filter((id) => !touchedLocally.has(id)).map((id) => [id, 'remote'] as const),
  ]) {
    const before = localDevices.get(deviceId);
    const after = remoteDevices.get(deviceId);
    if (!before || !after || before.typeId === after.typeId) continue;
    // The product changed on one side: nothing the other side added may depend on the old one.
    const [otherKeys, otherBundle] = side === 'local' ? [remoteKeys, input.remoteBundle] : [localKeys, input.localBundle];
    const [hit] = referencesTo(deviceId, otherKeys, otherBundle);
    if (hit) return { safe: false, reason: 'dependency_conflict', dependency: { kind: 'reference', deviceId, referencedBy: hit } };
  }
  const maps = { local: capacityMapsOf(input.localBundle), remote: capacityMapsOf(input.remoteBundle), candidate: capacityMapsOf(input.candidateBundle) };
  for (const check of CAPACITY_ORDER) {
    for (const [identity, candidate] of maps.candidate[check]) {
      const local = maps.local[check].get(identity) ?? 0;
      const remote = maps.remote[check].get(identity) ?? 0;
      if (candidate > local && candidate > remote) {
        return { safe: false, reason: 'dependency_conflict', dependency: { kind: check, identity, values: { local, remote, candidate } } };
      }
    }
  }
  return SAFE;
}
