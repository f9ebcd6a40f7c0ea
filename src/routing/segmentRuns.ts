// Styled parts of a cable: where its install status or physical cable type changes along the
// route (the runs of the project's cable segments), the route is cut at those fractions and each
// part is drawn in its own style.
import { normalizeSegments, type SegmentRun } from '../project/cables/segments';
import { cablePathD } from './pathText';
import type { CableSegment, Point, RenderSegment, SegmentMarker, StrokeStyle } from './types';

const EPS = 1e-9;

export function installStatusStroke(status: string | null | undefined): StrokeStyle {
  return status === 'da_posare' ? { key: 'da_posare', dashArray: '2 2' } : { key: 'normal', dashArray: null };
}

function cumulativeLengths(points: ReadonlyArray<Point>): number[] {
  const lengths = [0];
  for (let i = 1; i < points.length; i++) {
    lengths.push(lengths[i - 1] + Math.hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y));
  }
  return lengths;
}

export function pointAtFraction(points: ReadonlyArray<Point>, f: number): Point {
  const lengths = cumulativeLengths(points);
  const total = lengths[lengths.length - 1];
  if (!(total > 0)) return { x: points[0].x, y: points[0].y };
  const target = Math.min(1, Math.max(0, f)) * total;
  for (let i = 1; i < points.length; i++) {
    if (lengths[i] >= target) {
      const span = lengths[i] - lengths[i - 1];
      const t = span > 0 ? (target - lengths[i - 1]) / span : 0;
      return { x: points[i - 1].x + (points[i].x - points[i - 1].x) * t, y: points[i - 1].y + (points[i].y - points[i - 1].y) * t };
    }
  }
  const last = points[points.length - 1];
  return { x: last.x, y: last.y };
}

export function projectPointOnPolyline(
  points: ReadonlyArray<Point>,
  p: Point,
): { point: Point; fraction: number; distance: number; length: number } {
  const lengths = cumulativeLengths(points);
  const total = lengths[lengths.length - 1];
  let best = { point: { x: points[0].x, y: points[0].y }, along: 0, distance: Math.hypot(p.x - points[0].x, p.y - points[0].y) };
  for (let i = 1; i < points.length; i++) {
    const a = points[i - 1];
    const b = points[i];
    const dx = b.x - a.x;
    const dy = b.y - a.y;
    const span = dx * dx + dy * dy;
    const t = span > 0 ? Math.min(1, Math.max(0, ((p.x - a.x) * dx + (p.y - a.y) * dy) / span)) : 0;
    const q = { x: a.x + dx * t, y: a.y + dy * t };
    const distance = Math.hypot(p.x - q.x, p.y - q.y);
    if (distance < best.distance) best = { point: q, along: lengths[i - 1] + Math.sqrt(span) * t, distance };
  }
  return { point: best.point, fraction: total > 0 ? best.along / total : 0, distance: best.distance, length: total };
}

export function splitPolylineByRuns(points: ReadonlyArray<Point>, start: number, end: number): Point[] {
  const lengths = cumulativeLengths(points);
  const total = lengths[lengths.length - 1];
  const out: Point[] = [];
  const push = (p: Point) => {
    const prev = out[out.length - 1];
    if (prev && Math.hypot(p.x - prev.x, p.y - prev.y) < EPS) return;
    out.push(p);
  };
  push(pointAtFraction(points, start));
  for (let i = 0; i < points.length; i++) {
    const f = total > 0 ? lengths[i] / total : 0;
    if (f > start && f < end) push({ x: points[i].x, y: points[i].y });
  }
  push(pointAtFraction(points, end));
  if (out.length === 1) out.push({ x: out[0].x, y: out[0].y });
  return out;
}

export function renderSegmentsOf(
  points: ReadonlyArray<Point>,
  hops: ReadonlyArray<Point>,
  runs: ReadonlyArray<SegmentRun>,
  baseType: string,
): RenderSegment[] | null {
  if (runs.length <= 1 || points.length === 0) return null;
  const styleKey = (r: SegmentRun) => `${installStatusStroke(r.installStatus).key}|${r.physicalCableTypeId !== baseType}`;
  const first = styleKey(runs[0]);
  if (runs.every((r) => styleKey(r) === first)) return null;
  const parts: RenderSegment[] = [];
  for (const run of runs) {
    if (!(run.endFraction - run.startFraction > EPS)) continue;
    const partPoints = splitPolylineByRuns(points, run.startFraction, run.endFraction);
    parts.push({
      points: partPoints,
      d: cablePathD(partPoints, hops),
      startFraction: run.startFraction,
      endFraction: run.endFraction,
      installStatus: run.installStatus,
      physicalCableTypeId: run.physicalCableTypeId,
      physicalTypeDiffers: run.physicalCableTypeId !== baseType,
      style: installStatusStroke(run.installStatus),
    });
  }
  return parts;
}

export function segmentBoundaryMarkers(
  points: ReadonlyArray<Point>,
  segments: ReadonlyArray<CableSegment> | null | undefined,
): SegmentMarker[] {
  if (points.length === 0) return [];
  const fractions = normalizeSegments(segments).segments
    .flatMap((s) => [s.startFraction, s.endFraction])
    .sort((a, b) => a - b);
  const merged: number[] = [];
  for (const f of fractions) if (merged.length === 0 || f - merged[merged.length - 1] >= EPS) merged.push(f);
  return merged.map((fraction) => ({ fraction, ...pointAtFraction(points, fraction) }));
}
