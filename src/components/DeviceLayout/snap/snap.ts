// Snapping a moved group's bounds, a picked point and a rotation angle.

import type { CadItem } from '../cad/cadItems';
import { geometrySegments, keyPoints, type Rect, type Segment, type XY } from '../cad/geometry';
import type { SnapCandidate, SnapGuide, SnapProvider } from './providers';

const INTERSECTION_SEGMENT_LIMIT = 400;

function snapAxis(axis: 'x' | 'y', references: number[], providers: ReadonlyArray<SnapProvider>, tolerance: number): { delta: number; guide: SnapGuide } | null {
  let best: { distance: number; delta: number; candidate: SnapCandidate } | null = null;
  for (const provider of providers) {
    for (const candidate of provider.candidates(axis, references)) {
      for (const reference of references) {
        const distance = Math.abs(candidate.value - reference);
        if (distance > tolerance) continue;
        // An earlier pair is replaced only by one nearer by more than rounding noise.
        if (best && !(distance < best.distance - 1e-12)) continue;
        best = { distance, delta: candidate.value - reference, candidate };
      }
    }
  }
  return best ? { delta: best.delta, guide: { axis, value: best.candidate.value, source: best.candidate.source } } : null;
}

/** Corrects a move of bounds by (dx, dy) so that an edge or centre meets the nearest candidate within tolerance, per axis. */
export function snapBounds(dx: number, dy: number, bounds: Rect, providers: ReadonlyArray<SnapProvider>, tolerance: number): { dx: number; dy: number; guides: SnapGuide[] } {
  const guides: SnapGuide[] = [];
  const xs = [bounds.minX + dx, (bounds.minX + bounds.maxX) / 2 + dx, bounds.maxX + dx];
  const ys = [bounds.minY + dy, (bounds.minY + bounds.maxY) / 2 + dy, bounds.maxY + dy];
  const sx = snapAxis('x', xs, providers, tolerance);
  const sy = snapAxis('y', ys, providers, tolerance);
  if (sx) guides.push(sx.guide);
  if (sy) guides.push(sy.guide);
  return { dx: dx + (sx?.delta ?? 0), dy: dy + (sy?.delta ?? 0), guides };
}

function intersect([a, b]: Segment, [c, d]: Segment): XY | null {
  const r = { x: b.x - a.x, y: b.y - a.y };
  const s = { x: d.x - c.x, y: d.y - c.y };
  const cross = r.x * s.y - r.y * s.x;
  if (Math.abs(cross) < 1e-12) return null;
  const t = ((c.x - a.x) * s.y - (c.y - a.y) * s.x) / cross;
  const u = ((c.x - a.x) * r.y - (c.y - a.y) * r.x) / cross;
  if (t < -1e-9 || t > 1 + 1e-9 || u < -1e-9 || u > 1 + 1e-9) return null;
  return { x: a.x + t * r.x, y: a.y + t * r.y };
}

/** Intersections among the segments of different items, from the 400 segments nearest the point. */
export function segmentIntersections(point: XY, targets: ReadonlyArray<CadItem>): XY[] {
  let segments = targets.flatMap((item) => geometrySegments(item.geometry).map((segment) => ({ key: item.key, segment })));
  if (segments.length > INTERSECTION_SEGMENT_LIMIT) {
    const nearer = (s: Segment) => Math.min(Math.hypot(s[0].x - point.x, s[0].y - point.y), Math.hypot(s[1].x - point.x, s[1].y - point.y));
    segments = segments
      .map((s) => ({ ...s, d: nearer(s.segment) }))
      .sort((a, b) => a.d - b.d)
      .slice(0, INTERSECTION_SEGMENT_LIMIT);
  }
  const out: XY[] = [];
  for (let i = 0; i < segments.length; i += 1) {
    for (let j = i + 1; j < segments.length; j += 1) {
      if (segments[i].key === segments[j].key) continue;
      const p = intersect(segments[i].segment, segments[j].segment);
      if (p) out.push(p);
    }
  }
  return out;
}

export interface SnapPointOptions {
  keyPoints: boolean;
  intersections: boolean;
}

/** A point snaps to the nearest key point or intersection within tolerance, else per axis like a zero-size box. */
export function snapPoint(
  point: XY,
  targets: ReadonlyArray<CadItem>,
  providers: ReadonlyArray<SnapProvider>,
  tolerance: number,
  options: SnapPointOptions,
): { x: number; y: number; snapped: XY | null; guides: SnapGuide[] } {
  const candidates: Array<XY & { source: SnapGuide['source'] }> = [];
  if (options.keyPoints) for (const item of targets) candidates.push(...keyPoints(item.geometry).map((p) => ({ x: p.x, y: p.y, source: p.kind })));
  if (options.intersections) candidates.push(...segmentIntersections(point, targets).map((p) => ({ ...p, source: 'vertex' as const })));
  let best: (XY & { source: SnapGuide['source'] }) | null = null;
  let bestDistance = Infinity;
  for (const c of candidates) {
    const d = Math.hypot(c.x - point.x, c.y - point.y);
    if (d <= tolerance && d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  if (best) {
    return { x: best.x, y: best.y, snapped: { x: best.x, y: best.y }, guides: [{ axis: 'x', value: best.x, source: best.source }, { axis: 'y', value: best.y, source: best.source }] };
  }
  const moved = snapBounds(0, 0, { minX: point.x, minY: point.y, maxX: point.x, maxY: point.y }, providers, tolerance);
  return { x: point.x + moved.dx, y: point.y + moved.dy, snapped: null, guides: moved.guides };
}

/** With a positive step, the nearest multiple within 5° is taken; otherwise the angle stays. */
export function snapAngle(angle: number, step: number, window = 5): { angle: number; snapped: boolean } {
  if (!(step > 0)) return { angle, snapped: false };
  const nearest = Math.round(angle / step) * step;
  if (Math.abs(nearest - angle) > window) return { angle, snapped: false };
  return { angle: ((nearest % 360) + 360) % 360, snapped: true };
}
