// Where drawing elements are and how they move: bounds, shifts, mirroring about the face's centre
// line and keeping a linked twin in the mirrored place. All values are fractions of the face.
import { finiteOr, type DrawingElement } from './drawingModel';

export interface Bounds {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

const BOX_KINDS: ReadonlySet<string> = new Set(['rect', 'triangle', 'vent-grille', 'vent-slots', 'power-symbol']);

type BoxElement = Extract<DrawingElement, { w: number; h: number }>;
export const isBoxElement = (el: DrawingElement): el is BoxElement => BOX_KINDS.has(el.kind);

let counter = 0;
/** A fresh element id: the time in base 36 and a counter, unique within a session. */
export function newDrawingElementId(now = Date.now()): string {
  counter += 1;
  return `drawel-${now.toString(36)}-${counter}`;
}

export function elementBounds(el: DrawingElement): Bounds {
  if (isBoxElement(el)) {
    const x = finiteOr(el.x, 0);
    const y = finiteOr(el.y, 0);
    return { x1: x, y1: y, x2: x + finiteOr(el.w, 0), y2: y + finiteOr(el.h, 0) };
  }
  if (el.kind === 'line') return { x1: Math.min(el.x1, el.x2), y1: Math.min(el.y1, el.y2), x2: Math.max(el.x1, el.x2), y2: Math.max(el.y1, el.y2) };
  if (el.kind === 'polyline') {
    const xs = el.points.map((p) => p.x);
    const ys = el.points.map((p) => p.y);
    if (xs.length === 0) return { x1: 0, y1: 0, x2: 0, y2: 0 };
    return { x1: Math.min(...xs), y1: Math.min(...ys), x2: Math.max(...xs), y2: Math.max(...ys) };
  }
  const x = finiteOr(el.x, 0);
  const y = finiteOr(el.y, 0);
  return { x1: x, y1: y, x2: x, y2: y };
}

export function moveElement<T extends DrawingElement>(el: T, dx: number, dy: number): T {
  if (el.kind === 'line') return { ...el, x1: el.x1 + dx, y1: el.y1 + dy, x2: el.x2 + dx, y2: el.y2 + dy };
  if (el.kind === 'polyline') return { ...el, points: el.points.map((p) => ({ x: p.x + dx, y: p.y + dy })) };
  return { ...el, x: finiteOr((el as { x: number }).x, 0) + dx, y: finiteOr((el as { y: number }).y, 0) + dy };
}

/** The element's position fields mirrored about the face's vertical (`x`) or horizontal (`y`) centre line. */
export function mirrorElement<T extends DrawingElement>(el: T, axis: 'x' | 'y'): T {
  const flip = (v: number) => 1 - v;
  if (el.kind === 'line') return axis === 'x' ? { ...el, x1: flip(el.x1), x2: flip(el.x2) } : { ...el, y1: flip(el.y1), y2: flip(el.y2) };
  if (el.kind === 'polyline') return { ...el, points: el.points.map((p) => (axis === 'x' ? { x: flip(p.x), y: p.y } : { x: p.x, y: flip(p.y) })) };
  if (isBoxElement(el)) return axis === 'x' ? { ...el, x: 1 - el.x - el.w } : { ...el, y: 1 - el.y - el.h };
  const point = el as DrawingElement & { x: number; y: number };
  return (axis === 'x' ? { ...point, x: flip(point.x) } : { ...point, y: flip(point.y) }) as T;
}

const positionOf = (el: DrawingElement): Partial<DrawingElement> => {
  if (el.kind === 'line') return { x1: el.x1, y1: el.y1, x2: el.x2, y2: el.y2 } as Partial<DrawingElement>;
  if (el.kind === 'polyline') return { points: el.points } as Partial<DrawingElement>;
  return { x: (el as { x: number }).x, y: (el as { y: number }).y } as Partial<DrawingElement>;
};

/** After the element `id` changed: its linked twin takes the mirrored position (its own look stays). */
export function syncMirrorTwin(elements: ReadonlyArray<DrawingElement>, id: string): DrawingElement[] {
  const el = elements.find((e) => e.id === id);
  const twinId = el?.mirrorLinkId;
  if (!el || !twinId) return [...elements];
  const twin = elements.find((e) => e.id === twinId);
  if (!twin || twin.kind !== el.kind) return [...elements];
  // A box twin mirrors with its own size, so the mirror is taken of the element's corner with the twin's width.
  const source = isBoxElement(el) && isBoxElement(twin) ? ({ ...el, w: twin.w, h: twin.h } as DrawingElement) : el;
  const mirrored = positionOf(mirrorElement(source, el.mirrorAxis ?? 'x'));
  return elements.map((e) => (e.id === twinId ? ({ ...e, ...mirrored } as DrawingElement) : e));
}

/** Deletes elements; a twin that loses its partner loses its link. */
export function removeElements(elements: ReadonlyArray<DrawingElement>, ids: ReadonlySet<string>): DrawingElement[] {
  return elements
    .filter((e) => !ids.has(e.id))
    .map((e) => {
      if (!e.mirrorLinkId || !ids.has(e.mirrorLinkId)) return e;
      const { mirrorLinkId: _link, mirrorAxis: _axis, ...rest } = e;
      return rest as DrawingElement;
    });
}

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/**
 * Moves the selection by a delta from where it was when the drag began. Several elements move
 * together without limit; a single box stays inside the face; a single element's twin follows.
 */
export function dragSelection(start: ReadonlyArray<DrawingElement>, ids: ReadonlyArray<string>, dx: number, dy: number): DrawingElement[] {
  const chosen = new Set(ids);
  if (chosen.size !== 1) return start.map((e) => (chosen.has(e.id) ? moveElement(e, dx, dy) : e));
  const [id] = ids;
  const moved = start.map((e) => {
    if (e.id !== id) return e;
    if (!isBoxElement(e)) return moveElement(e, dx, dy);
    return { ...e, x: clamp(e.x + dx, 0, Math.max(0, 1 - e.w)), y: clamp(e.y + dy, 0, Math.max(0, 1 - e.h)) };
  });
  return syncMirrorTwin(moved, id);
}
