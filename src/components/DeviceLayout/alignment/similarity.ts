// A similarity transform (uniform scale, rotation, translation) found from two pairs of matching
// points, so that a plan's content follows the architect's shifted, turned or rescaled revision.
import type { Point } from '../drawing/model';

export interface SimilarityTransform {
  scale: number;
  /** Drawing coordinates have y down, so a positive angle turns clockwise on screen. */
  rotationRad: number;
  translationX: number;
  translationY: number;
}

export type SolveResult = { ok: true; transform: SimilarityTransform } | { ok: false; reason: 'old-points-too-close' | 'new-points-too-close' };

/** Pairs closer than this give no usable direction. */
const MIN_DISTANCE = 1e-6;

export function applySimilarityTransform(p: Point, t: SimilarityTransform): Point {
  const cos = Math.cos(t.rotationRad);
  const sin = Math.sin(t.rotationRad);
  return { x: t.scale * (cos * p.x - sin * p.y) + t.translationX, y: t.scale * (sin * p.x + cos * p.y) + t.translationY };
}

export function solveSimilarityTransform(a: Point, b: Point, a2: Point, b2: Point): SolveResult {
  const vx = b.x - a.x;
  const vy = b.y - a.y;
  const wx = b2.x - a2.x;
  const wy = b2.y - a2.y;
  const v2 = vx * vx + vy * vy;
  if (Math.sqrt(v2) < MIN_DISTANCE) return { ok: false, reason: 'old-points-too-close' };
  if (Math.hypot(wx, wy) < MIN_DISTANCE) return { ok: false, reason: 'new-points-too-close' };
  const c = (wx * vx + wy * vy) / v2;
  const s = (wy * vx - wx * vy) / v2;
  const scale = Math.hypot(c, s);
  const rotationRad = Math.atan2(s, c);
  const moved = applySimilarityTransform(a, { scale, rotationRad, translationX: 0, translationY: 0 });
  return { ok: true, transform: { scale, rotationRad, translationX: a2.x - moved.x, translationY: a2.y - moved.y } };
}

/** Degrees in 0 ≤ r < 360. */
export function normalizeDegrees(degrees: number): number {
  const r = ((degrees % 360) + 360) % 360;
  return r >= 360 ? 0 : r;
}
