// Fractional segments of a cable (or of one branch), over which the install status and the
// physical cable type may differ from the cable's own values, and branch ends.

import { translate } from '../../i18n';
import { randomBase36 } from '../ids';
import type { BranchEndpoint, CableSegment, Connection } from '../records';

const EPS = 1e-9;
export const MIXED_STATUS = 'mixed';
export const INSTALL_STATUSES = ['', 'da_posare', 'posato'] as const;

export interface SegmentIssue {
  type: 'invalid-range' | 'duplicate-id' | 'out-of-bounds' | 'overlap' | 'invalid-install-status' | 'not-found' | 'zero-length-window';
  segmentId?: string | null;
  segmentIds?: string[];
  message?: string;
  value?: unknown;
}

export interface SegmentResult {
  ok: boolean;
  issues: SegmentIssue[];
  segments: CableSegment[];
}

export interface SegmentBase {
  installStatus?: string | null;
  physicalCableTypeId?: string | null;
}

export interface SegmentRun {
  startFraction: number;
  endFraction: number;
  installStatus: string;
  physicalCableTypeId: string;
  source: 'base' | 'segment';
  segmentId?: string;
}

export function snapFraction(f: number): number {
  if (Math.abs(f) < EPS) return 0;
  if (Math.abs(f - 1) < EPS) return 1;
  return f;
}

export const newSegmentId = (): string => `cseg-${Date.now().toString(36)}-${randomBase36(4)}`;
export const newBranchId = (): string => `branch-${Date.now().toString(36)}-${randomBase36(4)}`;
export const linkKey = (type: string, id: string): string => `${type}:${id}`;

export function branchKey(branch: { id?: string | null; deviceId: string; portId: string }): string {
  return typeof branch.id === 'string' && branch.id !== '' ? branch.id : `legacy:${branch.deviceId}:${branch.portId}`;
}

export function findBranch(branches: ReadonlyArray<BranchEndpoint> | null | undefined, key: string): BranchEndpoint | null {
  if (!Array.isArray(branches)) return null;
  return branches.find((b) => b && typeof b === 'object' && branchKey(b) === key) ?? null;
}

export function normalizeSegments(list: unknown): { segments: CableSegment[]; issues: SegmentIssue[] } {
  if (list === null || list === undefined) return { segments: [], issues: [] };
  if (!Array.isArray(list)) return { segments: [], issues: [{ type: 'invalid-range', message: 'segments is not an array' }] };
  const issues: SegmentIssue[] = [];
  const parsed: CableSegment[] = [];
  for (const entry of list) {
    const id = entry && typeof entry === 'object' ? (entry as CableSegment).id : undefined;
    if (!entry || typeof entry !== 'object' || typeof id !== 'string' || id.trim() === '') {
      issues.push({ type: 'invalid-range', segmentId: typeof id === 'string' ? id : null, message: 'segment is missing a valid id' });
      continue;
    }
    const s = entry as CableSegment;
    if (!Number.isFinite(s.startFraction) || !Number.isFinite(s.endFraction)) {
      issues.push({ type: 'invalid-range', segmentId: id, message: 'startFraction/endFraction must be finite numbers' });
      continue;
    }
    const overrides = s.overrides && typeof s.overrides === 'object' && !Array.isArray(s.overrides) ? { ...s.overrides } : {};
    parsed.push({ ...s, id, startFraction: snapFraction(s.startFraction), endFraction: snapFraction(s.endFraction), overrides });
  }
  const sorted = parsed.map((s, i) => ({ s, i })).sort((a, b) => a.s.startFraction - b.s.startFraction || a.i - b.i).map((x) => x.s);
  const seen = new Set<string>();
  for (const s of sorted) {
    if (seen.has(s.id)) issues.push({ type: 'duplicate-id', segmentId: s.id });
    seen.add(s.id);
  }
  const kept: CableSegment[] = [];
  for (const s of sorted) {
    if (s.startFraction < -EPS || s.endFraction > 1.000000001) {
      issues.push({ type: 'out-of-bounds', segmentId: s.id });
      continue;
    }
    if (s.startFraction >= s.endFraction - EPS) {
      issues.push({ type: 'invalid-range', segmentId: s.id, message: 'startFraction must be < endFraction' });
      continue;
    }
    kept.push(s);
  }
  for (let i = 1; i < kept.length; i += 1) {
    if (kept[i].startFraction < kept[i - 1].endFraction - EPS) issues.push({ type: 'overlap', segmentIds: [kept[i - 1].id, kept[i].id] });
  }
  return { segments: kept, issues };
}

export function validateSegments(list: unknown): { valid: boolean; issues: SegmentIssue[] } {
  const { segments, issues } = normalizeSegments(list);
  const all = [...issues];
  for (const s of segments) {
    const status = s.overrides.installStatus;
    if (status !== undefined && status !== null && !(INSTALL_STATUSES as ReadonlyArray<unknown>).includes(status)) {
      all.push({ type: 'invalid-install-status', segmentId: s.id, value: status });
    }
  }
  return { valid: all.length === 0, issues: all };
}

const baseValue = (v: unknown): string => (typeof v === 'string' ? v : '');

export function effectiveRuns(base: SegmentBase, segments: unknown): SegmentRun[] {
  const b = { installStatus: baseValue(base.installStatus), physicalCableTypeId: baseValue(base.physicalCableTypeId) };
  const list = normalizeSegments(segments).segments;
  const baseRun = (startFraction: number, endFraction: number): SegmentRun => ({ startFraction, endFraction, ...b, source: 'base' });
  if (list.length === 0) return [baseRun(0, 1)];
  const runs: SegmentRun[] = [];
  let cursor = 0;
  for (const s of list) {
    // Overlapping entries arrive from loads, merges, imports and agent batches: the earlier
    // segment keeps the shared stretch, so runs never step backwards or cover a stretch twice.
    const overlaps = s.startFraction < cursor - EPS;
    if (overlaps && s.endFraction <= cursor + EPS) continue;
    const start = overlaps ? cursor : s.startFraction;
    if (start > cursor + EPS) runs.push(baseRun(cursor, start));
    const o = s.overrides;
    runs.push({
      startFraction: start,
      endFraction: s.endFraction,
      installStatus: o.installStatus === undefined || o.installStatus === null ? b.installStatus : String(o.installStatus),
      physicalCableTypeId: o.physicalCableTypeId === undefined || o.physicalCableTypeId === null ? b.physicalCableTypeId : String(o.physicalCableTypeId),
      source: 'segment',
      segmentId: s.id,
    });
    cursor = s.endFraction;
  }
  if (cursor < 0.999999999) runs.push(baseRun(cursor, 1));
  return runs;
}

export const cableRuns = (cable: SegmentBase & { segments?: unknown }): SegmentRun[] => effectiveRuns(cable, cable.segments);

function summary(runs: SegmentRun[], field: 'installStatus' | 'physicalCableTypeId') {
  const values: string[] = [];
  for (const r of runs) if (!values.includes(r[field])) values.push(r[field]);
  return { effective: values.length === 1 ? values[0] : MIXED_STATUS, values, hasOverrides: runs.length > 1 };
}

export function installStatusSummary(base: SegmentBase, segments: unknown) {
  const runs = effectiveRuns(base, segments);
  const s = summary(runs, 'installStatus');
  return { baseStatus: baseValue(base.installStatus), effectiveStatus: s.effective, statuses: s.values, ranges: runs, hasOverrides: s.hasOverrides };
}

export function physicalTypeSummary(base: SegmentBase, segments: unknown) {
  const runs = effectiveRuns(base, segments);
  const s = summary(runs, 'physicalCableTypeId');
  return { baseTypeId: baseValue(base.physicalCableTypeId), effectiveTypeId: s.effective, typeIds: s.values, ranges: runs, hasOverrides: s.hasOverrides };
}

export function runAtFraction<R extends { startFraction: number; endFraction: number }>(runs: ReadonlyArray<R>, f: number): R | null {
  if (runs.length === 0) return null;
  if (f >= 0.999999999) {
    const hit = runs.find((r) => r.startFraction <= f + EPS && r.endFraction >= 0.999999999);
    if (hit) return hit;
  } else {
    const hit = runs.find((r) => r.startFraction - EPS <= f && f < r.endFraction - EPS);
    if (hit) return hit;
  }
  return runs[runs.length - 1];
}

const clampFraction = (f: number) => snapFraction(Math.min(1, Math.max(0, Number.isFinite(f) ? f : 0)));

export function valuesAtFraction(base: SegmentBase, segments: unknown, f: number) {
  const run = runAtFraction(effectiveRuns(base, segments), clampFraction(f));
  return {
    installStatus: run ? run.installStatus : baseValue(base.installStatus),
    physicalCableTypeId: run ? run.physicalCableTypeId : baseValue(base.physicalCableTypeId),
  };
}

const isEmptyValue = (v: unknown) => v === null || v === undefined || v === '';

function sameOverrides(a: CableSegment['overrides'], b: CableSegment['overrides']): boolean {
  const keys = (o: CableSegment['overrides']) => Object.keys(o).filter((k) => !isEmptyValue(o[k])).sort();
  const ka = keys(a);
  const kb = keys(b);
  return ka.length === kb.length && ka.every((k, i) => k === kb[i] && a[k] === b[k]);
}

export function compactSegments(list: unknown): CableSegment[] {
  const cleaned = normalizeSegments(list)
    .segments.map((s) => {
      const overrides: CableSegment['overrides'] = {};
      for (const [k, v] of Object.entries(s.overrides)) if (!isEmptyValue(v)) overrides[k] = v;
      return { ...s, overrides };
    })
    .filter((s) => s.endFraction - s.startFraction >= EPS && Object.keys(s.overrides).length > 0)
    .sort((a, b) => a.startFraction - b.startFraction);
  const out: CableSegment[] = [];
  for (const s of cleaned) {
    const prev = out[out.length - 1];
    if (prev && Math.abs(prev.endFraction - s.startFraction) <= EPS && sameOverrides(prev.overrides, s.overrides)) {
      out[out.length - 1] = { ...prev, endFraction: s.endFraction };
    } else out.push(s);
  }
  return out;
}

function finish(segments: CableSegment[], old: unknown): SegmentResult {
  const compacted = compactSegments(segments);
  const check = validateSegments(compacted);
  if (!check.valid) return { ok: false, issues: check.issues, segments: normalizeSegments(old).segments };
  return { ok: true, issues: [], segments: compacted };
}

export function applySegmentFieldsFrom(base: SegmentBase, segments: unknown, fraction: number, fieldValues: Record<string, unknown>): SegmentResult {
  const current = normalizeSegments(segments).segments;
  const f = clampFraction(fraction);
  const run = runAtFraction(effectiveRuns(base, current), f);
  if (!run || run.endFraction - f <= EPS) {
    return {
      ok: false,
      issues: [{ type: 'zero-length-window', message: translate('Nessuno spazio disponibile da questo punto in poi.') }],
      segments: current,
    };
  }
  const values = fieldValues && typeof fieldValues === 'object' ? fieldValues : {};
  if (run.source === 'segment') {
    const seg = current.find((s) => s.id === run.segmentId)!;
    const overrides = { ...seg.overrides };
    for (const [k, v] of Object.entries(values)) {
      if (isEmptyValue(v)) delete overrides[k];
      else overrides[k] = v;
    }
    let next: CableSegment[];
    if (f > seg.startFraction + EPS) {
      next = current.flatMap((s) =>
        s === seg ? [{ ...s, endFraction: f }, { id: newSegmentId(), startFraction: f, endFraction: s.endFraction, overrides }] : [s],
      );
    } else next = current.map((s) => (s === seg ? { ...s, overrides } : s));
    return finish(next, current);
  }
  const overrides: CableSegment['overrides'] = {};
  for (const [k, v] of Object.entries(values)) if (!isEmptyValue(v)) overrides[k] = v;
  if (Object.keys(overrides).length === 0) return { ok: true, issues: [], segments: current };
  return finish([...current, { id: newSegmentId(), startFraction: f, endFraction: run.endFraction, overrides }], current);
}

export function restoreSegmentFieldsFrom(base: SegmentBase, segments: unknown, fraction: number, fieldNames: ReadonlyArray<string>): SegmentResult {
  const original = normalizeSegments(segments).segments;
  let current = original;
  const f = clampFraction(fraction);
  for (const field of (Array.isArray(fieldNames) ? fieldNames : []) as string[]) {
    // Runs carry only the two segment fields; any other override key reads the same everywhere.
    const valueOf = (r: SegmentRun) => (field === 'installStatus' || field === 'physicalCableTypeId' ? r[field] : undefined);
    const ranges: Array<{ startFraction: number; endFraction: number; value: string | undefined }> = [];
    for (const r of effectiveRuns(base, current)) {
      const last = ranges[ranges.length - 1];
      if (last && last.value === valueOf(r)) last.endFraction = r.endFraction;
      else ranges.push({ startFraction: r.startFraction, endFraction: r.endFraction, value: valueOf(r) });
    }
    const range = runAtFraction(ranges, f);
    if (!range || range.endFraction - f <= EPS) continue;
    const end = range.endFraction;
    const withoutField = (s: CableSegment): CableSegment => {
      const overrides = { ...s.overrides };
      delete overrides[field];
      return { ...s, overrides };
    };
    current = current.flatMap((s) => {
      if (s.startFraction >= f - EPS) {
        const overlap = Math.min(s.endFraction, end) - Math.max(s.startFraction, f);
        return overlap > EPS ? [withoutField(s)] : [s];
      }
      if (s.endFraction > f + EPS) {
        return [{ ...s, endFraction: f }, withoutField({ ...s, id: newSegmentId(), startFraction: f })];
      }
      return [s];
    });
  }
  return finish(current, original);
}

export function addSegment(segments: unknown, segment: Partial<CableSegment> | null | undefined): SegmentResult {
  const current = normalizeSegments(segments).segments;
  if (!segment || typeof segment !== 'object') return { ok: false, issues: [{ type: 'invalid-range', message: 'segment is missing a valid id' }], segments: current };
  const built: CableSegment = {
    id: typeof segment.id === 'string' && segment.id.trim() !== '' ? segment.id : newSegmentId(),
    startFraction: segment.startFraction as number,
    endFraction: segment.endFraction as number,
    overrides: segment.overrides && typeof segment.overrides === 'object' ? { ...segment.overrides } : {},
  };
  return checked([...current, built], current);
}

function checked(list: CableSegment[], old: CableSegment[]): SegmentResult {
  const check = validateSegments(list);
  if (!check.valid) return { ok: false, issues: check.issues, segments: old };
  return { ok: true, issues: [], segments: normalizeSegments(list).segments };
}

export function updateSegment(segments: unknown, segmentId: string, patch: Partial<CableSegment> | null | undefined): SegmentResult {
  const current = normalizeSegments(segments).segments;
  const target = current.find((s) => s.id === segmentId);
  if (!target) return { ok: false, issues: [{ type: 'not-found', segmentId }], segments: current };
  const p = patch && typeof patch === 'object' ? patch : {};
  const next: CableSegment = {
    ...target,
    startFraction: p.startFraction !== undefined ? (p.startFraction as number) : target.startFraction,
    endFraction: p.endFraction !== undefined ? (p.endFraction as number) : target.endFraction,
    overrides: { ...target.overrides, ...(p.overrides && typeof p.overrides === 'object' ? p.overrides : {}) },
  };
  return checked(current.map((s) => (s === target ? next : s)), current);
}

export function removeSegment(segments: unknown, segmentId: string): CableSegment[] {
  return normalizeSegments(segments).segments.filter((s) => s.id !== segmentId);
}

export function applyCableSegmentFields(cable: Connection, fraction: number, fieldValues: Record<string, unknown>): SegmentResult {
  return applySegmentFieldsFrom(cable, cable.segments, fraction, fieldValues);
}

export function restoreCableSegmentFields(cable: Connection, fraction: number, fields: ReadonlyArray<string>): SegmentResult {
  return restoreSegmentFieldsFrom(cable, cable.segments, fraction, fields);
}
