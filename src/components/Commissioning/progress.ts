// The progress of site work over the whole project, and the ranked list of what is still to do.
// One pass over the issues indexes the unresolved ones by the objects they link, so each device's
// and cable's open issues are a lookup.

import type { Connection, Device } from '../../project/records';
import { naturalCompare } from '../../utils/naturalOrder';
import { cableCodeOrPlaceholder, type CommissioningLists } from './blockers';
import { cableCommissioningState, type CableCommissioningState } from './cableState';
import { deviceCommissioningState, type DeviceCommissioningState } from './deviceState';
import { isBlockingIssue, isIssueOpen, issueLinks } from './issues';
import type { CommissioningState } from './options';
import { objectKey } from './types';

type LooseIssue = Readonly<Record<string, unknown>>;

export interface IssueMarks {
  openIssues: LooseIssue[];
  blocking: boolean;
}

export type StateCounts = Record<CommissioningState, number> & { total: number; installed: number };

export interface CommissioningProgress {
  issueIndex: Map<string, LooseIssue[]>;
  deviceStates: Map<string, DeviceCommissioningState & IssueMarks>;
  cableStates: Map<string, CableCommissioningState & IssueMarks>;
  deviceCounts: StateCounts;
  cableCounts: StateCounts & { tested: number };
  issueCounts: { total: number; unresolved: number; blocking: number; blocked: number };
}

/** Object key to the unresolved issues that link that object, in issue order. */
function unresolvedIssueIndex(issues: ReadonlyArray<LooseIssue>): Map<string, LooseIssue[]> {
  const index = new Map<string, LooseIssue[]>();
  for (const issue of issues) {
    if (!isIssueOpen(issue)) continue;
    for (const link of issueLinks(issue)) {
      const key = objectKey(link);
      const list = index.get(key);
      if (list) list.push(issue);
      else index.set(key, [issue]);
    }
  }
  return index;
}

const NO_ISSUES: LooseIssue[] = [];
const emptyCounts = (): StateCounts => ({ total: 0, not_started: 0, in_progress: 0, failed: 0, complete: 0, installed: 0 });

function marksOf(index: Map<string, LooseIssue[]>, type: string, id: string): IssueMarks {
  const openIssues = index.get(objectKey({ type, id })) ?? NO_ISSUES;
  return { openIssues, blocking: openIssues.some(isBlockingIssue) };
}

/** Only direct links count: an issue linked to a zone does not block the zone's devices. */
export function commissioningProgress({ devices, connections, issues }: CommissioningLists): CommissioningProgress {
  const issueIndex = unresolvedIssueIndex(issues);
  const deviceStates = new Map<string, DeviceCommissioningState & IssueMarks>();
  const deviceCounts = emptyCounts();
  for (const device of devices) {
    const state = { ...deviceCommissioningState(device), ...marksOf(issueIndex, 'device', device.id) };
    deviceStates.set(device.id, state);
    deviceCounts.total += 1;
    deviceCounts[state.state] += 1;
    if (state.installed) deviceCounts.installed += 1;
  }
  const cableStates = new Map<string, CableCommissioningState & IssueMarks>();
  const cableCounts = { ...emptyCounts(), tested: 0 };
  for (const connection of connections) {
    const state = { ...cableCommissioningState(connection), ...marksOf(issueIndex, 'connection', connection.id) };
    cableStates.set(connection.id, state);
    cableCounts.total += 1;
    cableCounts[state.state] += 1;
    if (state.stages.installed) cableCounts.installed += 1;
    if (state.stages.tested) cableCounts.tested += 1;
  }
  const issueCounts = { total: issues.length, unresolved: 0, blocking: 0, blocked: 0 };
  for (const issue of issues) {
    if (isIssueOpen(issue)) issueCounts.unresolved += 1;
    if (isBlockingIssue(issue)) issueCounts.blocking += 1;
    if (issue.status === 'blocked') issueCounts.blocked += 1;
  }
  return { issueIndex, deviceStates, cableStates, deviceCounts, cableCounts, issueCounts };
}

export interface TodoItem {
  type: 'device' | 'connection';
  id: string;
  title: string;
  state: CommissioningState;
  rank: number;
  missing: string[];
  blocking: boolean;
}

const STATE_RANK: Readonly<Record<CommissioningState, number>> = { failed: 0, in_progress: 2, not_started: 3, complete: 4 };

/** Failed first, then blocked objects whatever their state, then work under way, then not started. */
const rankOf = (state: CommissioningState, blocking: boolean): number => (blocking ? 1 : STATE_RANK[state]);

export function commissioningTodoList(
  progress: CommissioningProgress,
  { devices, connections }: { devices: ReadonlyArray<Device>; connections: ReadonlyArray<Connection> },
  limit = 50,
): { items: TodoItem[]; total: number } {
  // One group per rank, devices before cables; only the groups the limit reaches need sorting.
  const groups = new Map<number, TodoItem[]>();
  let total = 0;
  const add = (item: TodoItem) => {
    const key = item.rank * 2 + (item.type === 'device' ? 0 : 1);
    const group = groups.get(key);
    if (group) group.push(item);
    else groups.set(key, [item]);
    total += 1;
  };
  for (const device of devices) {
    const s = progress.deviceStates.get(device.id);
    if (!s || s.state === 'complete') continue;
    add({ type: 'device', id: device.id, title: typeof device.label === 'string' ? device.label : '', state: s.state, rank: rankOf(s.state, s.blocking), missing: s.missing, blocking: s.blocking });
  }
  for (const connection of connections) {
    const s = progress.cableStates.get(connection.id);
    if (!s || s.state === 'complete') continue;
    add({ type: 'connection', id: connection.id, title: cableCodeOrPlaceholder(connection), state: s.state, rank: rankOf(s.state, s.blocking), missing: s.missing, blocking: s.blocking });
  }
  const items: TodoItem[] = [];
  for (const key of [...groups.keys()].sort((a, b) => a - b)) {
    if (items.length >= limit) break;
    // The sort is stable: items of equal title keep their list order.
    items.push(...groups.get(key)!.sort((a, b) => naturalCompare(a.title, b.title)));
  }
  return { items: items.slice(0, limit), total };
}
