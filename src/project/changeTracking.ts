// Which records changed between two committed states, for the synchronisation outbox.

import { syncHooks } from './neighbours';
import type { ProjectState } from './records';

export const TRACKED_LISTS = [
  ['devices', 'device'],
  ['connections', 'connection'],
  ['rackAccessories', 'rack_accessory'],
  ['dinPanelAccessories', 'din_accessory'],
  ['captureWindows', 'capture_window'],
  ['kitInstances', 'kit_instance'],
  ['deviceTypeFallbacks', 'device_type_fallback'],
  ['issues', 'issue'],
  ['attachments', 'attachment'],
  ['networkInterfaces', 'network_interface'],
  ['subnets', 'subnet'],
  ['switchPorts', 'switch_port'],
  ['auditEvents', 'audit_event'],
  ['revisions', 'revision'],
] as const;

export const TRACKED_SETTINGS = ['titleBlock', 'cableNumberingMode', 'localCableTagEnabled', 'codeFormat', 'cableCodeTemplate', 'tricicloBlockSize', 'lifecycle'] as const;

export function diffEntityIds(before: ReadonlyArray<{ id: string }>, after: ReadonlyArray<{ id: string }>): { changed: string[]; deleted: string[] } {
  const a = Array.isArray(before) ? before : [];
  const b = Array.isArray(after) ? after : [];
  // Most edits replace a few records in place: when the ids line up position by position, the
  // changed records are simply the positions whose object differs.
  if (a.length === b.length) {
    const changed: string[] = [];
    let aligned = true;
    for (let i = 0; i < b.length; i += 1) {
      if (a[i] === b[i]) continue;
      if (!a[i] || !b[i] || a[i].id !== b[i].id) {
        aligned = false;
        break;
      }
      changed.push(b[i].id);
    }
    if (aligned) return { changed, deleted: [] };
  }
  const old = new Map<string, unknown>();
  for (const r of a) if (r && typeof r.id === 'string') old.set(r.id, r);
  const changed: string[] = [];
  const seen = new Set<string>();
  for (const r of b) {
    if (!r || typeof r.id !== 'string') continue;
    seen.add(r.id);
    if (old.get(r.id) !== r) changed.push(r.id);
  }
  const deleted = [...old.keys()].filter((id) => !seen.has(id));
  return { changed, deleted };
}

export type Baseline = Pick<ProjectState, (typeof TRACKED_LISTS)[number][0] | (typeof TRACKED_SETTINGS)[number]>;

export function takeBaseline(state: ProjectState): Baseline {
  const baseline: Record<string, unknown> = {};
  for (const [key] of TRACKED_LISTS) baseline[key] = state[key];
  for (const key of TRACKED_SETTINGS) baseline[key] = state[key];
  return baseline as Baseline;
}

export function differsFromBaseline(baseline: Baseline, state: ProjectState): boolean {
  return TRACKED_LISTS.some(([k]) => baseline[k] !== state[k]) || TRACKED_SETTINGS.some((k) => !Object.is(baseline[k], state[k]));
}

/** Marks changed and deleted records and the project metadata; returns the new baseline. */
export function trackDocumentChanges(baseline: Baseline, state: ProjectState): Baseline {
  for (const [key, changeType] of TRACKED_LISTS) {
    if (baseline[key] === state[key]) continue;
    const { changed, deleted } = diffEntityIds(baseline[key] as Array<{ id: string }>, state[key] as Array<{ id: string }>);
    for (const id of changed) syncHooks.markEntityDirty(changeType, id);
    for (const id of deleted) syncHooks.markEntityDeleted(changeType, id);
  }
  if (TRACKED_SETTINGS.some((k) => !Object.is(baseline[k], state[k]))) syncHooks.markProjectMetaDirty();
  return takeBaseline(state);
}
