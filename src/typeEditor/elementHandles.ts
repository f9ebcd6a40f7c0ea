// The handles of a single selected drawing element and what dragging one does. Positions are in
// canvas units (the face is W × H with its top left at 0, 0); element fields stay fractions of the
// face, clamped to the ranges the drawing model allows, so no drag can store a useless value.
import { finiteOr, type DrawingElement } from './drawingModel';
import { isBoxElement, syncMirrorTwin } from './elementGeometry';

export type HandleRef = { kind: 'size' } | { kind: 'end'; end: 1 | 2 } | { kind: 'point'; index: number };

export interface Handle {
  ref: HandleRef;
  x: number;
  y: number;
}

export const MIN_BOX_SIZE = 0.005;
const SIZE_RANGES = { led: [0.02, 0.3], circle: [0.02, 0.4], text: [0.03, 0.3] } as const;
const TEXT_HANDLE = 0.9;

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));
const finite = (v: number, fallback: number) => (Number.isFinite(v) ? v : fallback);

/** The handles of an element drawn on a W × H face; text sizes follow the drawing's text scale. */
export function elementHandles(el: DrawingElement, W: number, H: number, textScale = 1): Handle[] {
  if (isBoxElement(el)) return [{ ref: { kind: 'size' }, x: (finiteOr(el.x, 0) + finiteOr(el.w, 0)) * W, y: (finiteOr(el.y, 0) + finiteOr(el.h, 0)) * H }];
  if (el.kind === 'line') return [{ ref: { kind: 'end', end: 1 }, x: el.x1 * W, y: el.y1 * H }, { ref: { kind: 'end', end: 2 }, x: el.x2 * W, y: el.y2 * H }];
  if (el.kind === 'polyline') return el.points.map((p, index) => ({ ref: { kind: 'point', index }, x: p.x * W, y: p.y * H }));
  const cx = finiteOr(el.x, 0) * W;
  const cy = finiteOr(el.y, 0) * H;
  if (el.kind === 'led') return [{ ref: { kind: 'size' }, x: cx + finiteOr(el.size, 0.08) * H, y: cy }];
  if (el.kind === 'circle') {
    const r = (finiteOr(el.r, 0.1) * H) / Math.SQRT2;
    return [{ ref: { kind: 'size' }, x: cx + r, y: cy + r }];
  }
  if (el.kind === 'text') {
    const f = finiteOr(el.size, 0.09) * H * textScale;
    return [{ ref: { kind: 'size' }, x: cx + TEXT_HANDLE * f, y: cy + TEXT_HANDLE * f }];
  }
  return [];
}

/** Shift on a line end: the end moves only horizontally or only vertically, whichever is nearer. */
function snapToAxis(from: { x: number; y: number }, to: { x: number; y: number }, faceMm: { width: number; height: number }) {
  const dxMm = Math.abs(to.x - from.x) * faceMm.width;
  const dyMm = Math.abs(to.y - from.y) * faceMm.height;
  return dxMm >= dyMm ? { x: to.x, y: from.y } : { x: from.x, y: to.y };
}

export interface HandleDragOptions {
  W: number;
  H: number;
  /** The face in millimetres: a Shift-resized box is square in real size. */
  faceMm: { width: number; height: number };
  shift?: boolean;
  textScale?: number;
}

/** The element with one handle moved to the pointer (canvas units); other elements' twins follow. */
export function dragHandle(el: DrawingElement, ref: HandleRef, pointer: { x: number; y: number }, options: HandleDragOptions): DrawingElement {
  const { W, H, faceMm, shift = false, textScale = 1 } = options;
  const px = finite(pointer.x, 0);
  const py = finite(pointer.y, 0);
  if (isBoxElement(el) && ref.kind === 'size') {
    const x = clamp(finiteOr(el.x, 0), 0, 1 - MIN_BOX_SIZE);
    const y = clamp(finiteOr(el.y, 0), 0, 1 - MIN_BOX_SIZE);
    // The box grows from its top left corner and stops at the face's edge.
    let w = clamp(px / W - x, MIN_BOX_SIZE, 1 - x);
    let h = clamp(py / H - y, MIN_BOX_SIZE, 1 - y);
    if (shift && faceMm.width > 0 && faceMm.height > 0) {
      const sideMm = Math.min(Math.max(w * faceMm.width, h * faceMm.height), (1 - x) * faceMm.width, (1 - y) * faceMm.height);
      w = Math.max(MIN_BOX_SIZE, sideMm / faceMm.width);
      h = Math.max(MIN_BOX_SIZE, sideMm / faceMm.height);
    }
    return { ...el, x, y, w, h };
  }
  if (el.kind === 'line' && ref.kind === 'end') {
    const other = ref.end === 1 ? { x: el.x2, y: el.y2 } : { x: el.x1, y: el.y1 };
    let to = { x: px / W, y: py / H };
    if (shift) to = snapToAxis(other, to, faceMm);
    return ref.end === 1 ? { ...el, x1: to.x, y1: to.y } : { ...el, x2: to.x, y2: to.y };
  }
  if (el.kind === 'polyline' && ref.kind === 'point') {
    if (ref.index < 0 || ref.index >= el.points.length) return el;
    return { ...el, points: el.points.map((p, i) => (i === ref.index ? { x: px / W, y: py / H } : p)) };
  }
  if (ref.kind !== 'size') return el;
  const cx = finiteOr((el as { x?: number }).x, 0) * W;
  const cy = finiteOr((el as { y?: number }).y, 0) * H;
  const distance = Math.hypot(px - cx, py - cy);
  if (el.kind === 'led') return { ...el, size: clamp(distance / H, ...SIZE_RANGES.led) };
  if (el.kind === 'circle') return { ...el, r: clamp(distance / H, ...SIZE_RANGES.circle) };
  if (el.kind === 'text') return { ...el, size: clamp(distance / H / (textScale > 0 ? textScale : 1) / (TEXT_HANDLE * Math.SQRT2), ...SIZE_RANGES.text) };
  return el;
}

/** Replaces the element `id` by its handle-dragged form and brings its mirror twin along. */
export function dragHandleIn(elements: ReadonlyArray<DrawingElement>, id: string, ref: HandleRef, pointer: { x: number; y: number }, options: HandleDragOptions): DrawingElement[] {
  const changed = elements.map((e) => (e.id === id ? dragHandle(e, ref, pointer, options) : e));
  return syncMirrorTwin(changed, id);
}
