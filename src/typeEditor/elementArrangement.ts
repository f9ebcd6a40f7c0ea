// Aligning, distributing, centring and mirroring a selection of drawing elements, each by their
// bounds on the face.
import type { DrawingElement } from './drawingModel';
import { elementBounds, mirrorElement, moveElement, newDrawingElementId, type Bounds } from './elementGeometry';

export type ElementAlignMode = 'left' | 'centerX' | 'right' | 'top' | 'centerY' | 'bottom';

const edgeOf = (b: Bounds, mode: ElementAlignMode) =>
  mode === 'left' ? b.x1 : mode === 'right' ? b.x2 : mode === 'top' ? b.y1 : mode === 'bottom' ? b.y2 : mode === 'centerX' ? (b.x1 + b.x2) / 2 : (b.y1 + b.y2) / 2;

const shiftSome = (elements: ReadonlyArray<DrawingElement>, shifts: Map<string, { dx: number; dy: number }>) =>
  elements.map((e) => {
    const s = shifts.get(e.id);
    return s && (s.dx !== 0 || s.dy !== 0) ? moveElement(e, s.dx, s.dy) : e;
  });

/** Lines up the selected elements (2 or more) on the extreme edge, or on the mean centre. */
export function alignElements(elements: ReadonlyArray<DrawingElement>, ids: ReadonlyArray<string>, mode: ElementAlignMode): DrawingElement[] {
  const chosen = elements.filter((e) => ids.includes(e.id));
  if (chosen.length < 2) return [...elements];
  const values = chosen.map((e) => edgeOf(elementBounds(e), mode));
  const target = mode === 'left' || mode === 'top' ? Math.min(...values) : mode === 'right' || mode === 'bottom' ? Math.max(...values) : values.reduce((a, v) => a + v, 0) / values.length;
  const horizontal = mode === 'left' || mode === 'right' || mode === 'centerX';
  return shiftSome(elements, new Map(chosen.map((e, i) => [e.id, horizontal ? { dx: target - values[i], dy: 0 } : { dx: 0, dy: target - values[i] }])));
}

/** Spaces the centres of 3 or more elements evenly between the first and the last on an axis. */
export function distributeElements(elements: ReadonlyArray<DrawingElement>, ids: ReadonlyArray<string>, axis: 'x' | 'y'): DrawingElement[] {
  const chosen = elements.filter((e) => ids.includes(e.id));
  if (chosen.length < 3) return [...elements];
  const centre = (e: DrawingElement) => edgeOf(elementBounds(e), axis === 'x' ? 'centerX' : 'centerY');
  const sorted = [...chosen].sort((a, b) => centre(a) - centre(b));
  const first = centre(sorted[0]);
  const step = (centre(sorted[sorted.length - 1]) - first) / (sorted.length - 1);
  return shiftSome(elements, new Map(sorted.map((e, i) => [e.id, axis === 'x' ? { dx: first + i * step - centre(e), dy: 0 } : { dx: 0, dy: first + i * step - centre(e) }])));
}

/** Moves the selection as a group so that its common bounds are centred on the face on one axis. */
export function centreSelection(elements: ReadonlyArray<DrawingElement>, ids: ReadonlyArray<string>, axis: 'x' | 'y'): DrawingElement[] {
  const chosen = elements.filter((e) => ids.includes(e.id));
  if (chosen.length === 0) return [...elements];
  const all = chosen.map(elementBounds);
  const lo = Math.min(...all.map((b) => (axis === 'x' ? b.x1 : b.y1)));
  const hi = Math.max(...all.map((b) => (axis === 'x' ? b.x2 : b.y2)));
  const shift = 0.5 - (lo + hi) / 2;
  return shiftSome(elements, new Map(chosen.map((e) => [e.id, axis === 'x' ? { dx: shift, dy: 0 } : { dx: 0, dy: shift }])));
}

/** Adds a mirrored, unlinked copy of every selected non-port element; returns the copies' ids too. */
export function mirrorCopies(elements: ReadonlyArray<DrawingElement>, ids: ReadonlyArray<string>, axis: 'x' | 'y'): { elements: DrawingElement[]; copies: string[] } {
  const copies = elements
    .filter((e) => ids.includes(e.id) && e.kind !== 'port')
    .map((e) => {
      const { mirrorLinkId: _link, mirrorAxis: _axis, ...rest } = mirrorElement(e, axis);
      return { ...rest, id: newDrawingElementId() } as DrawingElement;
    });
  return { elements: [...elements, ...copies], copies: copies.map((c) => c.id) };
}

/** Whether two elements may be linked as mirror twins: same kind, not already each other's. */
export function canLinkTwins(a: DrawingElement | undefined, b: DrawingElement | undefined): boolean {
  return !!a && !!b && a.id !== b.id && a.kind === b.kind && !(a.mirrorLinkId === b.id && b.mirrorLinkId === a.id);
}

export function linkTwins(elements: ReadonlyArray<DrawingElement>, a: string, b: string, axis: 'x' | 'y'): DrawingElement[] {
  return elements.map((e) => (e.id === a ? { ...e, mirrorLinkId: b, mirrorAxis: axis } : e.id === b ? { ...e, mirrorLinkId: a, mirrorAxis: axis } : e));
}

export function unlinkTwins(elements: ReadonlyArray<DrawingElement>, ids: ReadonlyArray<string>): DrawingElement[] {
  return elements.map((e) => {
    if (!ids.includes(e.id) || !e.mirrorLinkId) return e;
    const { mirrorLinkId: _link, mirrorAxis: _axis, ...rest } = e;
    return rest as DrawingElement;
  });
}
