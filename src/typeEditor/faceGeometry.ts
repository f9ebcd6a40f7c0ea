// The shapes of a face's drawing elements on a face of w × h: ventilation holes and slots, the
// power symbol, the triangle and polyline outlines, and the colour a text is drawn in.
import { readableTextColor } from '../library/textColors';
import { finiteOr, type DrawingElement, type PolylineElement, type TextElement } from './drawingModel';

export interface FaceBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

const clamp = (value: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, value));
// Counts stay within the model's ranges: a stored grille of a billion rows would hang every view
// that draws the face.
const countIn = (value: unknown, fallback: number, max: number) => clamp(Math.floor(finiteOr(value, fallback)), 1, max);
const MAX_GRILLE_ROWS = 60;
const MAX_GRILLE_COLS = 200;
const MAX_SLOTS = 100;

/** An element's box on the face, in face units. */
export function elementBoxOnFace(el: { x: number; y: number; w: number; h: number }, face: FaceBox): FaceBox {
  return { x: face.x + finiteOr(el.x, 0) * face.w, y: face.y + finiteOr(el.y, 0) * face.h, w: finiteOr(el.w, 0) * face.w, h: finiteOr(el.h, 0) * face.h };
}

/** Hole centres and radius of a ventilation grille; staggered odd rows shift half a cell and lose a hole. */
export function grilleHoles(box: FaceBox, rowsValue: unknown, colsValue: unknown, holeRatio: unknown, stagger: boolean): { r: number; holes: Array<{ cx: number; cy: number }> } {
  const rows = countIn(rowsValue, 4, MAX_GRILLE_ROWS);
  const cols = countIn(colsValue, 12, MAX_GRILLE_COLS);
  const cellW = box.w / cols;
  const cellH = box.h / rows;
  const r = (Math.min(cellW, cellH) * clamp(finiteOr(holeRatio, 0.6), 0.05, 1)) / 2;
  const holes: Array<{ cx: number; cy: number }> = [];
  for (let row = 0; row < rows; row += 1) {
    const shifted = stagger && row % 2 === 1;
    const count = shifted ? cols - 1 : cols;
    for (let col = 0; col < count; col += 1) holes.push({ cx: box.x + (col + 0.5 + (shifted ? 0.5 : 0)) * cellW, cy: box.y + (row + 0.5) * cellH });
  }
  return { r, holes };
}

/** Rounded slots across or along a box, each centred in its pitch. */
export function ventSlots(box: FaceBox, countValue: unknown, orientation: unknown, slotRatio: unknown): Array<FaceBox & { rx: number }> {
  const count = countIn(countValue, 8, MAX_SLOTS);
  const ratio = clamp(finiteOr(slotRatio, 0.45), 0.05, 0.95);
  const slots: Array<FaceBox & { rx: number }> = [];
  const horizontal = orientation === 'horizontal';
  const pitch = (horizontal ? box.h : box.w) / count;
  const thickness = pitch * ratio;
  for (let i = 0; i < count; i += 1) {
    const start = i * pitch + (pitch - thickness) / 2;
    slots.push(horizontal ? { x: box.x, y: box.y + start, w: box.w, h: thickness, rx: thickness / 2 } : { x: box.x + start, y: box.y, w: thickness, h: box.h, rx: thickness / 2 });
  }
  return slots;
}

/** The power button in its box: a disc and a ring open at the top with a bar through the gap. */
export function powerSymbol(box: FaceBox): { cx: number; cy: number; side: number; ringPath: string; bar: { x1: number; y1: number; x2: number; y2: number }; strokeWidth: number } {
  const side = Math.min(box.w, box.h);
  const cx = box.x + box.w / 2;
  const cy = box.y + box.h / 2;
  const radius = 0.36 * side;
  const gap = (40 * Math.PI) / 180;
  const from = { x: cx + radius * Math.sin(gap), y: cy - radius * Math.cos(gap) };
  const to = { x: cx - radius * Math.sin(gap), y: cy - radius * Math.cos(gap) };
  const ringPath = `M ${from.x} ${from.y} A ${radius} ${radius} 0 1 1 ${to.x} ${to.y}`;
  return { cx, cy, side, ringPath, bar: { x1: cx, y1: cy - 0.46 * side, x2: cx, y2: cy - 0.02 * side }, strokeWidth: Math.max(0.5, 0.09 * side) };
}

export function trianglePoints(box: FaceBox): string {
  return [[box.x + box.w / 2, box.y], [box.x + box.w, box.y + box.h], [box.x, box.y + box.h]].map((p) => p.join(',')).join(' ');
}

export function polylinePath(points: PolylineElement['points'], closed: boolean, width: number, height: number, offsetX = 0, offsetY = 0): string {
  const valid = (Array.isArray(points) ? points : []).filter((p) => p && Number.isFinite(p.x) && Number.isFinite(p.y));
  if (valid.length === 0) return '';
  const path = valid.map((p, i) => `${i === 0 ? 'M' : ' L'} ${offsetX + p.x * width} ${offsetY + p.y * height}`).join('');
  return closed ? `${path} Z` : path;
}

const painted = (color: unknown): color is string => typeof color === 'string' && color !== '' && color !== 'none';

/**
 * The colour a text is drawn in: its own colour made readable against its own background, else
 * against the topmost earlier filled rectangle under its point, else against the face.
 */
export function textColorOnFace(text: TextElement, earlier: ReadonlyArray<DrawingElement>, faceFill: string): string {
  const color = painted(text.color) ? text.color : '#e2e8f0';
  if (painted(text.bgColor)) return readableTextColor(color, text.bgColor);
  for (let i = earlier.length - 1; i >= 0; i -= 1) {
    const el = earlier[i];
    if (el.kind !== 'rect' || !painted(el.color)) continue;
    if (text.x >= el.x && text.x <= el.x + el.w && text.y >= el.y && text.y <= el.y + el.h) return readableTextColor(color, el.color);
  }
  return readableTextColor(color, faceFill);
}
