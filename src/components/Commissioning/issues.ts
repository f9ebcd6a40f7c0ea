// Reading issues: numbers and labels, whether one is unresolved or blocking, its links, and the
// filter and order the issue lists use.

import { isObject, isText } from '../../project/reducer/util';
import { objectKey, type LinkType, type ObjectRef } from './types';

type LooseRecord = Readonly<Record<string, unknown>>;

const UNRESOLVED_STATUSES: ReadonlySet<unknown> = new Set(['open', 'in_progress', 'blocked']);
export const ISSUE_STATUS_VALUES: ReadonlySet<unknown> = new Set(['open', 'in_progress', 'blocked', 'resolved', 'closed']);
export const ISSUE_PRIORITY_VALUES: ReadonlySet<unknown> = new Set(['low', 'normal', 'high', 'critical']);
const LINK_TYPES: ReadonlySet<unknown> = new Set<LinkType>(['device', 'connection', 'rack', 'zone']);

export const isUnresolvedStatus = (status: unknown): boolean => UNRESOLVED_STATUSES.has(status);

/** Open, in progress or blocked; anything else, a missing issue included, is not. */
export const isIssueOpen = (issue: unknown): boolean => isObject(issue) && UNRESOLVED_STATUSES.has(issue.status);

/** Only unresolved issues of priority critical stop commissioning and verification. */
export const isBlockingIssue = (issue: unknown): boolean => isIssueOpen(issue) && (issue as LooseRecord).priority === 'critical';

/** The issue's number, or null when it holds none (older files may carry a text or nothing). */
export function issueNumberOf(issue: unknown): number | null {
  const n = isObject(issue) ? issue.number : undefined;
  return typeof n === 'number' && Number.isFinite(n) ? n : null;
}

/** One more than the highest number; numbers of deleted issues can come back. */
export function nextIssueNumber(issues: ReadonlyArray<unknown>): number {
  let highest = 0;
  for (const issue of issues) highest = Math.max(highest, issueNumberOf(issue) ?? 0);
  return highest + 1;
}

export function issueLabel(issue: unknown): string {
  const n = issueNumberOf(issue);
  return n === null ? '#?' : `#${n}`;
}

/**
 * The links an issue may keep: objects of a linkable type with a non-empty text id, each object
 * once, in their order.
 */
export function normalizeIssueLinks(value: unknown): ObjectRef[] {
  if (!Array.isArray(value)) return [];
  const seen = new Set<string>();
  const links: ObjectRef[] = [];
  for (const entry of value) {
    if (!isObject(entry) || !LINK_TYPES.has(entry.type) || !isText(entry.id) || entry.id === '') continue;
    const link = { type: entry.type as string, id: entry.id };
    const key = objectKey(link);
    if (seen.has(key)) continue;
    seen.add(key);
    links.push(link);
  }
  return links;
}

/** The stored links of an issue as the lists read them. */
export const issueLinks = (issue: unknown): ObjectRef[] => (isObject(issue) ? normalizeIssueLinks(issue.links) : []);

export const textField = (record: unknown, field: string): string => {
  const value = isObject(record) ? record[field] : undefined;
  return isText(value) ? value : '';
};

export interface IssueFilter {
  /** "unresolved", "all" or one status. */
  status?: string;
  /** "all" or one priority. */
  priority?: string;
  objectKey?: string | null;
  zoneObjectKeys?: ReadonlySet<string> | null;
  query?: string;
}

export function filterIssues<T>(issues: ReadonlyArray<T>, options: IssueFilter = {}): T[] {
  const { status = 'unresolved', priority = 'all', objectKey: wantedKey = null, zoneObjectKeys = null, query = '' } = options;
  const needle = query.trim().toLowerCase();
  return issues.filter((issue) => {
    if (!isObject(issue)) return false;
    if (status === 'unresolved' ? !isIssueOpen(issue) : status !== 'all' && issue.status !== status) return false;
    if (priority !== 'all' && issue.priority !== priority) return false;
    if (wantedKey !== null || zoneObjectKeys !== null) {
      const keys = issueLinks(issue).map(objectKey);
      if (wantedKey !== null && !keys.includes(wantedKey)) return false;
      if (zoneObjectKeys !== null && !keys.some((k) => zoneObjectKeys.has(k))) return false;
    }
    if (needle === '') return true;
    const haystack = [issueLabel(issue), textField(issue, 'title'), textField(issue, 'description'), textField(issue, 'assignee')].join(' ').toLowerCase();
    return haystack.includes(needle);
  });
}

const PRIORITY_RANK: Readonly<Record<string, number>> = { critical: 0, high: 1, normal: 2, low: 3 };
const priorityRank = (issue: unknown): number => {
  const p = isObject(issue) ? issue.priority : undefined;
  return isText(p) && Object.prototype.hasOwnProperty.call(PRIORITY_RANK, p) ? PRIORITY_RANK[p] : 4;
};

/** Unresolved first, then by priority from critical to low, then the newest number first. */
export function sortIssues<T>(issues: ReadonlyArray<T>): T[] {
  return [...issues].sort(
    (a, b) =>
      Number(!isIssueOpen(a)) - Number(!isIssueOpen(b)) ||
      priorityRank(a) - priorityRank(b) ||
      (issueNumberOf(b) ?? 0) - (issueNumberOf(a) ?? 0),
  );
}
