// The geometry of things edited on a plan: a box (top-left corner before rotation, size, rotation
// about the centre, clockwise on screen since y points down, mirror flags) or a list of points.
// Bounds, centres, key points and segments serve the operations, the selection and snapping.

export interface XY {
  x: number;
  y: number;
}

export interface BoxGeometry {
  kind: 'box';
  x: number;
  y: number;
  width: number;
  height: number;
  rotation: number;
  mirrorX: boolean;
  mirrorY: boolean;
  depth: number | null;
}

export interface PointsGeometry {
  kind: 'points';
  points: XY[];
  closed: boolean;
}

export type CadGeometry = BoxGeometry | PointsGeometry;

export interface Rect {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

export type KeyPointKind = 'corner' | 'midpoint' | 'center' | 'vertex';
export interface KeyPoint extends XY {
  kind: KeyPointKind;
}
export type Segment = [XY, XY];

/** Degrees into 0 ≤ r < 360; a value a hair below 360 becomes 0. */
export function normalizeRotation(degrees: number): number {
  const r = ((degrees % 360) + 360) % 360;
  return Math.abs(r - 360) < 1e-9 ? 0 : r;
}

export const rotatePoint = (p: XY, pivot: XY, degrees: number): XY => {
  const a = (degrees * Math.PI) / 180;
  const cos = Math.cos(a);
  const sin = Math.sin(a);
  const dx = p.x - pivot.x;
  const dy = p.y - pivot.y;
  return { x: pivot.x + dx * cos - dy * sin, y: pivot.y + dx * sin + dy * cos };
};

export const boxCentre = (b: BoxGeometry): XY => ({ x: b.x + b.width / 2, y: b.y + b.height / 2 });

/** The four corners of a box, turned with it, clockwise from the top-left. */
export function boxCorners(b: BoxGeometry): XY[] {
  const c = boxCentre(b);
  return [
    { x: b.x, y: b.y },
    { x: b.x + b.width, y: b.y },
    { x: b.x + b.width, y: b.y + b.height },
    { x: b.x, y: b.y + b.height },
  ].map((p) => rotatePoint(p, c, b.rotation));
}

const rectOfPoints = (points: ReadonlyArray<XY>): Rect => {
  let minX = Infinity;
  let minY = Infinity;
  let maxX = -Infinity;
  let maxY = -Infinity;
  for (const p of points) {
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.x > maxX) maxX = p.x;
    if (p.y > maxY) maxY = p.y;
  }
  return { minX, minY, maxX, maxY };
};

export const rotatedBoxBounds = (b: BoxGeometry): Rect => rectOfPoints(boxCorners(b));

export const geometryBounds = (g: CadGeometry): Rect => (g.kind === 'box' ? rotatedBoxBounds(g) : rectOfPoints(g.points));

export const rectCentre = (r: Rect): XY => ({ x: (r.minX + r.maxX) / 2, y: (r.minY + r.maxY) / 2 });

export const geometryCentre = (g: CadGeometry): XY => (g.kind === 'box' ? boxCentre(g) : rectCentre(geometryBounds(g)));

export function unionRects(rects: ReadonlyArray<Rect>): Rect | null {
  if (rects.length === 0) return null;
  return rects.reduce((a, r) => ({ minX: Math.min(a.minX, r.minX), minY: Math.min(a.minY, r.minY), maxX: Math.max(a.maxX, r.maxX), maxY: Math.max(a.maxY, r.maxY) }));
}

const mid = (a: XY, b: XY): XY => ({ x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 });

export function geometrySegments(g: CadGeometry): Segment[] {
  if (g.kind === 'box') {
    const c = boxCorners(g);
    return [
      [c[0], c[1]],
      [c[1], c[2]],
      [c[2], c[3]],
      [c[3], c[0]],
    ];
  }
  const out: Segment[] = [];
  for (let i = 1; i < g.points.length; i += 1) out.push([g.points[i - 1], g.points[i]]);
  if (g.closed && g.points.length > 2) out.push([g.points[g.points.length - 1], g.points[0]]);
  return out;
}

export function keyPoints(g: CadGeometry): KeyPoint[] {
  if (g.kind === 'box') {
    const corners = boxCorners(g);
    return [
      ...corners.map((p) => ({ ...p, kind: 'corner' as const })),
      ...corners.map((p, i) => ({ ...mid(p, corners[(i + 1) % 4]), kind: 'midpoint' as const })),
      { ...boxCentre(g), kind: 'center' },
    ];
  }
  const out: KeyPoint[] = g.points.map((p) => ({ x: p.x, y: p.y, kind: 'vertex' as const }));
  for (const [a, b] of geometrySegments(g)) out.push({ ...mid(a, b), kind: 'midpoint' });
  if (g.points.length > 1) out.push({ ...geometryCentre(g), kind: 'center' });
  return out;
}
