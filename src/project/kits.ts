// Kit (composite type) checks: the composition of a kit type and the integrity of kit instances.

import type { CompositeComponent, DeviceType } from '../library/types';
import type { Device, KitComponentRef, KitInstance, ProjectState } from './records';

export interface KitTypeIssue {
  type: string;
  blocking: boolean;
  [detail: string]: unknown;
}

export const isCompositeType = (type: Pick<DeviceType, 'compositeComponents'> | null | undefined): boolean =>
  !!type && Array.isArray(type.compositeComponents) && type.compositeComponents.length > 0;

type KitTypeFields = Pick<DeviceType, 'id' | 'compositeComponents'>;
/** A list of types, or any lookup by id (a map, or the live library). */
type TypeLookup = Pick<ReadonlyMap<string, KitTypeFields>, 'get'>;
type KnownTypes = TypeLookup | ReadonlyArray<KitTypeFields>;

function typeMap(known: KnownTypes): TypeLookup {
  if (Array.isArray(known)) return new Map((known as ReadonlyArray<KitTypeFields>).map((t) => [t.id, t]));
  return known as TypeLookup;
}

export function validateCompositeType(type: Pick<DeviceType, 'id' | 'compositeComponents'>, knownTypes: KnownTypes, unresolvedBlocks = false) {
  const known = typeMap(knownTypes);
  const issues: KitTypeIssue[] = [];
  const components: CompositeComponent[] = Array.isArray(type.compositeComponents) ? type.compositeComponents : [];
  if (components.length < 2) issues.push({ type: 'too-few-components', blocking: true, count: components.length });
  const roles = new Set<string>();
  components.forEach((c, index) => {
    const role = typeof c?.role === 'string' ? c.role.trim() : '';
    if (!role) issues.push({ type: 'missing-role', blocking: true, index });
    else {
      const norm = role.toLowerCase();
      if (roles.has(norm)) issues.push({ type: 'duplicate-role', blocking: true, role });
      roles.add(norm);
    }
    const childId = typeof c?.deviceTypeId === 'string' ? c.deviceTypeId : '';
    if (!childId) {
      issues.push({ type: 'missing-device-type', blocking: true, index });
      return;
    }
    if (childId === type.id) {
      issues.push({ type: 'self-reference', blocking: true });
      return;
    }
    const child = known.get(childId);
    if (!child) issues.push({ type: 'unresolved-component', blocking: unresolvedBlocks, deviceTypeId: childId });
    else if (isCompositeType(child)) issues.push({ type: 'composite-child', blocking: true, deviceTypeId: childId });
  });
  const path = findCycle(type, known);
  if (path) issues.push({ type: 'cycle', blocking: true, path });
  return { valid: !issues.some((i) => i.blocking), issues };
}

function findCycle(root: KitTypeFields, known: TypeLookup): string[] | null {
  const walk = (type: Pick<DeviceType, 'id' | 'compositeComponents'>, path: string[]): string[] | null => {
    for (const c of type.compositeComponents ?? []) {
      const id = c?.deviceTypeId;
      if (typeof id !== 'string' || id === root.id && path.length === 1) continue;
      if (path.includes(id)) return [...path, id];
      const child = known.get(id);
      if (child && Array.isArray(child.compositeComponents)) {
        const found = walk(child, [...path, id]);
        if (found) return found;
      }
    }
    return null;
  };
  return walk(root, [root.id]);
}

export const validateCompositeTypeForInsertion = (type: Pick<DeviceType, 'id' | 'compositeComponents'>, knownTypes: KnownTypes) =>
  validateCompositeType(type, knownTypes, true);

export function validateKitInstanceShape(instance: unknown): { valid: boolean; issues: string[] } {
  const issues: string[] = [];
  if (!instance || typeof instance !== 'object') return { valid: false, issues: ['not-an-object'] };
  const inst = instance as Partial<KitInstance>;
  if (typeof inst.id !== 'string' || inst.id === '') issues.push('missing-id');
  if (!Array.isArray(inst.components)) issues.push('components-not-array');
  else {
    const devices = new Set<string>();
    const roles = new Set<string>();
    inst.components.forEach((c: unknown, i) => {
      const p = `component-${i}`;
      const component = c && typeof c === 'object' ? (c as Partial<KitComponentRef>) : null;
      const role = component && typeof component.role === 'string' && component.role !== '' ? component.role : null;
      const id = component ? component.deviceId : undefined;
      if (role === null) issues.push(`${p}-missing-role`);
      // null is a member not yet placed; an absent id is a malformed record.
      if (!(id === null || (typeof id === 'string' && id !== ''))) issues.push(`${p}-missing-deviceId`);
      if (typeof id === 'string' && id !== '') {
        if (devices.has(id)) issues.push(`${p}-duplicate-deviceId`);
        devices.add(id);
      }
      if (role !== null) {
        if (roles.has(role)) issues.push(`${p}-duplicate-role`);
        roles.add(role);
      }
    });
  }
  return { valid: issues.length === 0, issues };
}

export interface KitIntegrityIssue {
  type: string;
  kitInstanceId?: string | null;
  deviceId?: string;
  [detail: string]: unknown;
}

const isComponent = (c: unknown): c is KitComponentRef => !!c && typeof c === 'object';
const kitIdOf = (kit: unknown): string | null => {
  const id = kit && typeof kit === 'object' ? (kit as { id?: unknown }).id : null;
  return typeof id === 'string' && id !== '' ? id : null;
};

export function kitIntegrityIssues(devices: ReadonlyArray<Device>, kitInstances: ReadonlyArray<KitInstance>): KitIntegrityIssue[] {
  const issues: KitIntegrityIssue[] = [];
  const deviceList = Array.isArray(devices) ? devices.filter((d) => d && typeof d === 'object') : [];
  const byId = new Map(deviceList.map((d) => [d.id, d]));
  const instances = new Map<string, KitInstance>();
  const listedBy = new Map<string, string[]>();
  for (const inst of Array.isArray(kitInstances) ? kitInstances : []) {
    const shape = validateKitInstanceShape(inst);
    const kitInstanceId = kitIdOf(inst);
    for (const s of shape.issues) {
      if (s.includes('duplicate-deviceId')) issues.push({ type: 'duplicate-component-device', kitInstanceId, detail: s });
      else if (s.includes('duplicate-role')) issues.push({ type: 'duplicate-role', kitInstanceId, detail: s });
      else issues.push({ type: 'invalid-shape', kitInstanceId, detail: s });
    }
    if (!inst || typeof inst !== 'object' || !Array.isArray(inst.components)) continue;
    if (kitInstanceId !== null && !instances.has(kitInstanceId)) instances.set(kitInstanceId, inst);
    for (const c of inst.components) {
      if (!isComponent(c) || typeof c.deviceId !== 'string' || c.deviceId === '') continue;
      const device = byId.get(c.deviceId);
      if (!device) issues.push({ type: 'missing-device', kitInstanceId, role: c.role, deviceId: c.deviceId });
      else if (device.kitInstanceId === inst.id && device.kitRole !== c.role) {
        issues.push({ type: 'role-mismatch', kitInstanceId, deviceId: c.deviceId, expectedRole: c.role, actualRole: typeof device.kitRole === 'string' ? device.kitRole : null });
      }
      const list = listedBy.get(c.deviceId) ?? [];
      if (kitInstanceId !== null && !list.includes(kitInstanceId)) list.push(kitInstanceId);
      listedBy.set(c.deviceId, list);
    }
  }
  for (const d of deviceList) {
    if (typeof d.kitInstanceId !== 'string') continue;
    const inst = instances.get(d.kitInstanceId);
    if (!inst) issues.push({ type: 'orphan-device-link', deviceId: d.id, kitInstanceId: d.kitInstanceId });
    else if (!inst.components.some((c) => isComponent(c) && c.deviceId === d.id)) issues.push({ type: 'unlisted-device-link', deviceId: d.id, kitInstanceId: d.kitInstanceId });
  }
  for (const [deviceId, ids] of listedBy) {
    if (ids.length > 1) issues.push({ type: 'device-in-multiple-kits', deviceId, kitInstanceIds: ids });
  }
  return issues;
}

/** Issues of one instance, including those of devices it lists that are claimed elsewhere. */
export function kitInstanceIssues(state: Pick<ProjectState, 'devices' | 'kitInstances'>, kitInstanceId: string): KitIntegrityIssue[] {
  const inst = state.kitInstances.find((k) => k && k.id === kitInstanceId);
  const listed = new Set((inst?.components ?? []).map((c) => c?.deviceId).filter((x): x is string => typeof x === 'string'));
  return kitIntegrityIssues(state.devices, state.kitInstances).filter(
    (issue) =>
      issue.kitInstanceId === kitInstanceId ||
      (Array.isArray(issue.kitInstanceIds) && (issue.kitInstanceIds as string[]).includes(kitInstanceId)) ||
      (issue.type === 'device-in-multiple-kits' && typeof issue.deviceId === 'string' && listed.has(issue.deviceId)),
  );
}

/** Roles whose member is not placed; a malformed kit or component answers what it can, never throws. */
export function missingKitRoles(instance: KitInstance): string[] {
  const components: unknown[] = instance && typeof instance === 'object' && Array.isArray(instance.components) ? instance.components : [];
  return components
    .filter((c): c is KitComponentRef => isComponent(c) && (c.deviceId === null || c.deviceId === undefined))
    .map((c) => (typeof c.role === 'string' ? c.role : ''));
}
