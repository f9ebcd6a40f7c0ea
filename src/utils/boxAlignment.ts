// Aligning, distributing and mirroring plain boxes (top-left corner, size, rotation about the
// centre) as wholes: the schematic's align popover and the containers of the rack view use them.

export interface PlainBox {
  id: string;
  x: number;
  y: number;
  width: number;
  height: number;
  rotation?: number;
}

export interface BoxPosition {
  id: string;
  x: number;
  y: number;
}

export type AlignMode = 'left' | 'right' | 'top' | 'bottom' | 'centerX' | 'centerY';

interface Bounds {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

/** The axis-aligned bounds of a box's four corners turned about its centre. */
function boundsOf(box: PlainBox): Bounds {
  const cx = box.x + box.width / 2;
  const cy = box.y + box.height / 2;
  const angle = ((box.rotation ?? 0) * Math.PI) / 180;
  const cos = Math.abs(Math.cos(angle));
  const sin = Math.abs(Math.sin(angle));
  const halfW = (box.width * cos + box.height * sin) / 2;
  const halfH = (box.width * sin + box.height * cos) / 2;
  return { x1: cx - halfW, y1: cy - halfH, x2: cx + halfW, y2: cy + halfH };
}

const unchanged = (boxes: ReadonlyArray<PlainBox>): BoxPosition[] => boxes.map((b) => ({ id: b.id, x: b.x, y: b.y }));
const ALIGN_MODES: ReadonlySet<string> = new Set(['left', 'right', 'top', 'bottom', 'centerX', 'centerY']);

export function alignBoxes(boxes: ReadonlyArray<PlainBox>, mode: AlignMode | string): BoxPosition[] {
  if (boxes.length < 2 || !ALIGN_MODES.has(mode)) return unchanged(boxes);
  const bounds = boxes.map(boundsOf);
  const horizontal = mode === 'left' || mode === 'right' || mode === 'centerX';
  const edge = (b: Bounds) => (mode === 'left' ? b.x1 : mode === 'right' ? b.x2 : mode === 'top' ? b.y1 : mode === 'bottom' ? b.y2 : mode === 'centerX' ? (b.x1 + b.x2) / 2 : (b.y1 + b.y2) / 2);
  const values = bounds.map(edge);
  const target =
    mode === 'left' || mode === 'top' ? Math.min(...values) : mode === 'right' || mode === 'bottom' ? Math.max(...values) : values.reduce((sum, v) => sum + v, 0) / values.length;
  return boxes.map((box, i) => {
    const shift = target - values[i];
    return { id: box.id, x: horizontal ? box.x + shift : box.x, y: horizontal ? box.y : box.y + shift };
  });
}

export function distributeBoxes(boxes: ReadonlyArray<PlainBox>, axis: 'x' | 'y'): BoxPosition[] {
  if (boxes.length < 3) return unchanged(boxes);
  const items = boxes.map((box) => {
    const b = boundsOf(box);
    const near = axis === 'x' ? b.x1 : b.y1;
    const far = axis === 'x' ? b.x2 : b.y2;
    return { box, near, far, centre: (near + far) / 2 };
  });
  const sorted = [...items].sort((a, b) => a.centre - b.centre);
  const first = sorted[0];
  const last = sorted[sorted.length - 1];
  const sizes = sorted.reduce((sum, item) => sum + (item.far - item.near), 0);
  const gap = (last.far - first.near - sizes) / (sorted.length - 1);
  const moved = new Map<string, BoxPosition>();
  let cursor = first.near;
  for (const item of sorted) {
    const shift = cursor - item.near;
    moved.set(item.box.id, { id: item.box.id, x: axis === 'x' ? item.box.x + shift : item.box.x, y: axis === 'y' ? item.box.y + shift : item.box.y });
    cursor += item.far - item.near + gap;
  }
  return boxes.map((box) => moved.get(box.id)!);
}

export function mirrorBoxPositions(boxes: ReadonlyArray<PlainBox>, direction: 'horizontal' | 'vertical'): BoxPosition[] {
  if (boxes.length === 0) return [];
  const bounds = boxes.map(boundsOf);
  const axis = direction === 'horizontal' ? (Math.min(...bounds.map((b) => b.x1)) + Math.max(...bounds.map((b) => b.x2))) / 2 : (Math.min(...bounds.map((b) => b.y1)) + Math.max(...bounds.map((b) => b.y2))) / 2;
  return boxes.map((box) => {
    if (direction === 'horizontal') return { id: box.id, x: 2 * axis - (box.x + box.width / 2) - box.width / 2, y: box.y };
    return { id: box.id, x: box.x, y: 2 * axis - (box.y + box.height / 2) - box.height / 2 };
  });
}
