// Where a short caption goes around a device or a box: one of four sides, chosen so that it
// collides least with ports, their group captions and whatever else the page asks it to avoid.
import { portAnchorPoint, portGroupsBySideAndType, rotateAboutCenter, rotateSide, sideNormal } from '../../../library/portGeometry';
import type { Port } from '../../../library/types';
import type { Rect } from '../../../routing/types';

export type CaptionSide = 'top' | 'right' | 'bottom' | 'left';
export const CAPTION_SIDES: readonly CaptionSide[] = ['top', 'right', 'bottom', 'left'];
const CAPTION_DISTANCE = 20;
export const CAPTION_HEIGHT = 13;
const PORT_OBSTACLE = 20;
const GROUP_OBSTACLE = 52;
const GROUP_OUTSET = 18;
const PAGE_OUTSIDE_PENALTY = 100000;

export interface CaptionPlacement {
  side: CaptionSide;
  rect: Rect;
  x: number;
  y: number;
  anchor: 'start' | 'middle' | 'end';
  baseline: 'alphabetic' | 'middle' | 'hanging';
}

/** The SVG baseline of a caption's anchor. */
export const svgBaseline = (baseline: CaptionPlacement['baseline']): 'alphabetic' | 'central' | 'hanging' => (baseline === 'middle' ? 'central' : baseline);

export const captionWidth = (text: string): number => Math.max(24, Math.round([...text].length * 5.6 + 8));

/** The four candidates around a box, in the order that wins ties: top, right, bottom, left. */
export function captionCandidates(box: Rect, text: string): CaptionPlacement[] {
  const w = captionWidth(text);
  const h = CAPTION_HEIGHT;
  const cx = (box.x1 + box.x2) / 2;
  const cy = (box.y1 + box.y2) / 2;
  const top = box.y1 - CAPTION_DISTANCE;
  const right = box.x2 + CAPTION_DISTANCE;
  const bottom = box.y2 + CAPTION_DISTANCE;
  const left = box.x1 - CAPTION_DISTANCE;
  return [
    { side: 'top', rect: { x1: cx - w / 2, y1: top - h, x2: cx + w / 2, y2: top }, x: cx, y: top, anchor: 'middle', baseline: 'alphabetic' },
    { side: 'right', rect: { x1: right, y1: cy - h / 2, x2: right + w, y2: cy + h / 2 }, x: right, y: cy, anchor: 'start', baseline: 'middle' },
    { side: 'bottom', rect: { x1: cx - w / 2, y1: bottom, x2: cx + w / 2, y2: bottom + h }, x: cx, y: bottom, anchor: 'middle', baseline: 'hanging' },
    { side: 'left', rect: { x1: left - w, y1: cy - h / 2, x2: left, y2: cy + h / 2 }, x: left, y: cy, anchor: 'end', baseline: 'middle' },
  ];
}

export function overlapArea(a: Rect, b: Rect): number {
  const w = Math.min(a.x2, b.x2) - Math.max(a.x1, b.x1);
  const h = Math.min(a.y2, b.y2) - Math.max(a.y1, b.y1);
  return w > 0 && h > 0 ? w * h : 0;
}

/** The gap between two rectangles; 0 when they touch or overlap. */
export function rectDistance(a: Rect, b: Rect): number {
  const dx = Math.max(0, b.x1 - a.x2, a.x1 - b.x2);
  const dy = Math.max(0, b.y1 - a.y2, a.y1 - b.y2);
  return Math.hypot(dx, dy);
}

const contains = (outer: Rect, inner: Rect) => inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 && inner.y2 <= outer.y2;
const square = (cx: number, cy: number, size: number): Rect => ({ x1: cx - size / 2, y1: cy - size / 2, x2: cx + size / 2, y2: cy + size / 2 });
const shift = (r: Rect, dx: number, dy: number): Rect => ({ x1: r.x1 + dx, y1: r.y1 + dy, x2: r.x2 + dx, y2: r.y2 + dy });

function pageScore(rect: Rect, obstacles: ReadonlyArray<Rect>): number {
  let score = 0;
  for (const o of obstacles) {
    score += overlapArea(rect, o) * 10;
    const d = rectDistance(rect, o);
    if (d > 0 && d < 10) score += (10 - d) * 25;
  }
  return score;
}

function lowest(candidates: CaptionPlacement[], score: (c: CaptionPlacement) => number): CaptionPlacement {
  let best = candidates[0];
  let bestScore = score(best);
  for (const c of candidates.slice(1)) {
    const s = score(c);
    if (s < bestScore) {
      best = c;
      bestScore = s;
    }
  }
  return best;
}

export interface CaptionBoxType {
  width: number;
  height: number;
}

/** The drawn box of a device in its own coordinates: turned about the centre of the unturned box. */
export function drawnBoxLocal(type: CaptionBoxType, rotation: number): Rect {
  const turned = rotation === 90 || rotation === 270;
  const w = turned ? type.height : type.width;
  const h = turned ? type.width : type.height;
  return { x1: type.width / 2 - w / 2, y1: type.height / 2 - h / 2, x2: type.width / 2 + w / 2, y2: type.height / 2 + h / 2 };
}

const sidePorts = (ports: ReadonlyArray<Port>) => ports.filter((p) => !p.imageAnchor);

/** Squares on every port point and on each port group's caption spot, in device coordinates. */
export function portObstaclesLocal(type: CaptionBoxType, ports: ReadonlyArray<Port>, rotation: number): Rect[] {
  const box = { width: type.width, height: type.height };
  const obstacles: Rect[] = [];
  const onSides = sidePorts(ports);
  for (const port of onSides) {
    const p = rotateAboutCenter(portAnchorPoint(box, port), box, rotation);
    obstacles.push(square(p.x, p.y, PORT_OBSTACLE));
  }
  for (const group of portGroupsBySideAndType(type, onSides)) {
    const anchor = portAnchorPoint(box, { side: group.side, offset: group.centerOffset });
    const normal = sideNormal(group.side);
    const spot = rotateAboutCenter({ x: anchor.x + normal.x * GROUP_OUTSET, y: anchor.y + normal.y * GROUP_OUTSET }, box, rotation);
    obstacles.push(square(spot.x, spot.y, GROUP_OBSTACLE));
  }
  return obstacles;
}

/**
 * The caption of a device, in device coordinates. Page obstacles and the page rectangle are given
 * in world coordinates when an origin (the device's position) is given.
 */
export function placeDeviceCaption(
  type: CaptionBoxType,
  ports: ReadonlyArray<Port>,
  rotation: number,
  text: string,
  origin: { x: number; y: number } | null = null,
  pageObstacles: ReadonlyArray<Rect> = [],
  pageRect: Rect | null = null,
): CaptionPlacement {
  const dx = origin ? -origin.x : 0;
  const dy = origin ? -origin.y : 0;
  const obstacles = pageObstacles.map((o) => shift(o, dx, dy));
  const page = pageRect ? shift(pageRect, dx, dy) : null;
  const portObstacles = portObstaclesLocal(type, ports, rotation);
  const portsPerSide = new Map<string, number>();
  for (const port of sidePorts(ports)) {
    const side = rotateSide(port.side, rotation);
    portsPerSide.set(side, (portsPerSide.get(side) ?? 0) + 1);
  }
  return lowest(captionCandidates(drawnBoxLocal(type, rotation), text), (c) => {
    let score = 0;
    for (const o of portObstacles) score += overlapArea(c.rect, o) * 3;
    score += pageScore(c.rect, obstacles);
    score += 40 * (portsPerSide.get(c.side) ?? 0);
    if (page && !contains(page, c.rect)) score += PAGE_OUTSIDE_PENALTY;
    return score;
  });
}

/** The caption of any box, scored by the obstacles alone. */
export function placeBoxCaption(box: Rect, text: string, obstacles: ReadonlyArray<Rect>): CaptionPlacement {
  return lowest(captionCandidates(box, text), (c) => pageScore(c.rect, obstacles));
}

/** A device's port obstacles in world coordinates. */
export function devicePortObstacles(device: { x: number; y: number; rotation?: number }, type: CaptionBoxType & { ports: ReadonlyArray<Port> }): Rect[] {
  return portObstaclesLocal(type, type.ports, device.rotation ?? 0).map((o) => shift(o, device.x, device.y));
}
