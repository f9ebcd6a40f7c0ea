// Copying measures, rack units, power figures and ports from another product into a type. Ports
// are only ever added, never replaced or removed, so cables on the edited type stay where they are.
import type { DeviceType, Port } from '../library/types';
import { offsetForNewPort } from '../library/portGeometry';
import { isCompositeType } from '../project/kits';
import { canonicalEqual } from '../storage/canonicalJson';

export type CopyGroup = 'dimensions' | 'rack' | 'physical' | 'ports' | 'power';

/** The groups in the order they are offered, with the fields each copies. */
export const COPY_GROUPS: ReadonlyArray<{ group: CopyGroup; fields: ReadonlyArray<keyof DeviceType> }> = [
  { group: 'dimensions', fields: ['width', 'height'] },
  { group: 'rack', fields: ['ru'] },
  { group: 'physical', fields: ['physicalWidthMm', 'physicalHeightMm', 'physicalDepthMm'] },
  { group: 'ports', fields: ['ports'] },
  { group: 'power', fields: ['wattsMax', 'poeSupplyWatts', 'poeDrawWatts'] },
];

export const DEFAULT_COPY_GROUPS: ReadonlyArray<CopyGroup> = ['dimensions', 'rack', 'physical', 'ports'];

export type CopyBlockReason = 'source-missing' | 'target-missing' | 'same-type' | 'source-composite' | 'target-composite';

export interface CopyPlan {
  blocked: CopyBlockReason | null;
  patch: Partial<DeviceType>;
  changes: Array<{ group: CopyGroup; field: string; from: unknown; to: unknown }>;
  skipped: Array<{ group: CopyGroup; field: string }>;
  ports: { added: Port[]; alreadyPresent: Port[]; conflicting: Port[] };
  addedIds: string[];
}

export interface CopyIntent {
  scope: string | null;
  sourceId: string;
  targetId: string;
  /** Each patched field with the source's value when the copy was prepared (null when absent). */
  sourceFields: Record<string, unknown>;
}

export type CopyIntentCheck = { ok: true } | { ok: false; reason: 'scope-changed' | 'unavailable' | 'source-changed' };

const resolved = (type: DeviceType | null | undefined): type is DeviceType => !!type && !type.unresolved;
const deepCopy = <T>(value: T): T => (value === undefined ? value : (JSON.parse(JSON.stringify(value)) as T));

export function copyBlockReason(source: DeviceType | null | undefined, target: DeviceType | null | undefined): CopyBlockReason | null {
  if (!resolved(source)) return 'source-missing';
  if (!resolved(target)) return 'target-missing';
  if (source.id === target.id) return 'same-type';
  if (isCompositeType(source)) return 'source-composite';
  if (isCompositeType(target)) return 'target-composite';
  return null;
}

const emptyPlan = (blocked: CopyBlockReason | null): CopyPlan => ({
  blocked,
  patch: {},
  changes: [],
  skipped: [],
  ports: { added: [], alreadyPresent: [], conflicting: [] },
  addedIds: [],
});

const withoutOffset = ({ offset: _offset, ...rest }: Port) => rest;

function planPorts(source: DeviceType, target: DeviceType, plan: CopyPlan): void {
  const targetPorts = Array.isArray(target.ports) ? target.ports : [];
  const targetById = new Map(targetPorts.map((p) => [p.id, p]));
  const seen = new Set<string>();
  const placed: Port[] = [...targetPorts];
  for (const port of Array.isArray(source.ports) ? source.ports : []) {
    const id = port && typeof port === 'object' ? port.id : undefined;
    if (typeof id !== 'string' || id === '' || seen.has(id)) continue;
    seen.add(id);
    const existing = targetById.get(id);
    if (existing) {
      (canonicalEqual(withoutOffset(existing), withoutOffset(port)) ? plan.ports.alreadyPresent : plan.ports.conflicting).push(port);
      continue;
    }
    const added = deepCopy(port);
    // A type without ports takes the source's layout as it is; otherwise the new port goes into
    // the widest gap of its side so it does not sit on top of an existing one.
    if (targetPorts.length > 0) added.offset = offsetForNewPort(placed, added.side);
    placed.push(added);
    plan.ports.added.push(added);
    plan.addedIds.push(id);
  }
  if (plan.ports.added.length > 0) {
    plan.patch.ports = [...targetPorts, ...plan.ports.added];
    plan.changes.push({ group: 'ports', field: 'ports', from: targetPorts, to: plan.patch.ports });
  }
}

export function planTypeCopy(source: DeviceType | null | undefined, target: DeviceType | null | undefined, groups: ReadonlyArray<CopyGroup>): CopyPlan {
  const blocked = copyBlockReason(source, target);
  if (blocked || !source || !target) return emptyPlan(blocked);
  const plan = emptyPlan(null);
  const from = source as unknown as Record<string, unknown>;
  const into = target as unknown as Record<string, unknown>;
  for (const { group, fields } of COPY_GROUPS) {
    if (!groups.includes(group)) continue;
    if (group === 'ports') {
      planPorts(source, target, plan);
      continue;
    }
    for (const field of fields) {
      const value = from[field];
      if (typeof value !== 'number' || !Number.isFinite(value)) {
        plan.skipped.push({ group, field });
        continue;
      }
      if (value === into[field]) continue;
      (plan.patch as Record<string, unknown>)[field] = value;
      plan.changes.push({ group, field, from: into[field], to: value });
    }
  }
  return plan;
}

export function copyIntentFor(source: DeviceType, plan: CopyPlan, scope: string | null, targetId: string): CopyIntent {
  const from = source as unknown as Record<string, unknown>;
  const sourceFields: Record<string, unknown> = {};
  for (const field of Object.keys(plan.patch)) sourceFields[field] = from[field] === undefined ? null : deepCopy(from[field]);
  return { scope, sourceId: source.id, targetId, sourceFields };
}

/** Whether a prepared copy still says what the source says now. */
export function checkCopyIntent(
  intent: CopyIntent | null | undefined,
  library: { scope: string | null; live: (id: string) => DeviceType | null },
): CopyIntentCheck {
  if (!intent) return { ok: true };
  if (intent.scope !== library.scope) return { ok: false, reason: 'scope-changed' };
  const source = library.live(intent.sourceId);
  if (copyBlockReason(source, library.live(intent.targetId)) || !source) return { ok: false, reason: 'unavailable' };
  const live = source as unknown as Record<string, unknown>;
  for (const [field, value] of Object.entries(intent.sourceFields)) {
    if (!canonicalEqual(live[field] ?? null, value ?? null)) return { ok: false, reason: 'source-changed' };
  }
  return { ok: true };
}
