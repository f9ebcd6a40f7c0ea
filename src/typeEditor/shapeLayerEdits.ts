// Pure edits of a port symbol's layers, in millimetres about the port's centre (y downward): new
// layers, moves snapped to 0.1 mm, mirror copies and linked twins, alignment and distribution.
// Every function returns a new list and leaves its input alone.
import { sourceText, translate } from '../i18n';
import type { Port, PortType } from '../library/types';
import { alignBoxes, type AlignMode } from '../utils/boxAlignment';
import { portShapeLayers, type LayerKind, type MirrorAxis, type ShapeLayer } from './portGlyphLayers';

export const SNAP_MM = 0.1;

const num = (value: number | undefined, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

/** Rounds to the 0.1 mm grid (and avoids the -0 and 0.30000000000000004 of plain arithmetic). */
export function snapMm(value: number): number {
  const snapped = Math.round(value / SNAP_MM) / 10;
  return snapped === 0 ? 0 : snapped;
}

let idCounter = 0;
export function newShapeLayerId(): string {
  idCounter += 1;
  return `drawel-${Date.now().toString(36)}-${idCounter}`;
}

export const LAYER_KIND_ORDER: readonly LayerKind[] = ['rect', 'circle', 'trapezoid', 'triangle', 'text', 'line'];

export function layerKindName(kind: LayerKind): string {
  switch (kind) {
    case 'rect':
      return translate('▭ Rettangolo');
    case 'circle':
      return translate('● Cerchio');
    case 'trapezoid':
      return translate('⏢ Trapezio');
    case 'triangle':
      return translate('▲ Triangolo');
    case 'text':
      return translate('✎ Testo');
    case 'line':
      return translate('／ Linea');
  }
}

/** The indicator light colours a symbol can carry as small dots. */
export const LIGHT_PRESETS: ReadonlyArray<{ label: string; color: string }> = [
  { label: sourceText('Spia verde'), color: '#22c55e' },
  { label: sourceText('Spia rossa'), color: '#ef4444' },
  { label: sourceText('Spia gialla'), color: '#eab308' },
  { label: sourceText('Spia blu'), color: '#3b82f6' },
  { label: sourceText('Spia bianca'), color: '#e2e8f0' },
];

export function newShapeLayer(kind: LayerKind): ShapeLayer {
  const id = newShapeLayerId();
  if (kind === 'text') return { id, kind, xMm: 0, yMm: 0, text: translate('TXT'), sizeMm: 3, color: '#e2e8f0' };
  if (kind === 'line') return { id, kind, x1Mm: -5, y1Mm: 0, x2Mm: 5, y2Mm: 0, color: '#94a3b8', strokeWidthMm: 0.5 };
  return {
    id,
    kind,
    xMm: 0,
    yMm: 0,
    widthMm: kind === 'circle' ? 10 : 12,
    heightMm: 8,
    topWidthMm: 6,
    rotationDeg: 0,
    rx: kind === 'rect' ? 1 : 0,
    color: '#94a3b8',
    borderColor: '#0f172a',
    borderWidth: 0.5,
  };
}

export function newLightLayer(color: string): ShapeLayer {
  return { id: newShapeLayerId(), kind: 'circle', xMm: 0, yMm: 0, widthMm: 3, heightMm: 3, color, borderColor: 'none' };
}

/**
 * The layers the editor opens with: the type's own composite layers, else the picture its ports
 * show now (the connector glyph, else the simple shape, else a 10 mm circle in the type's colour).
 */
export function startingLayers(type: PortType): ShapeLayer[] {
  // A port without a label of its own: the type's connector in its default variant.
  const anyPort: Port = { id: '', label: '', type: type.id, side: 'top', offset: 0.5 };
  return portShapeLayers(type, anyPort).map((layer) => ({ ...layer }));
}

export interface Box {
  left: number;
  right: number;
  top: number;
  bottom: number;
}

/** The box alignment works on: a line its ends, boxes the wider of their widths by the height, a circle its diameter, a text its point. */
export function layerBox(layer: ShapeLayer): Box {
  if (layer.kind === 'line') {
    const x1 = num(layer.x1Mm, 0);
    const x2 = num(layer.x2Mm, 0);
    const y1 = num(layer.y1Mm, 0);
    const y2 = num(layer.y2Mm, 0);
    return { left: Math.min(x1, x2), right: Math.max(x1, x2), top: Math.min(y1, y2), bottom: Math.max(y1, y2) };
  }
  const x = num(layer.xMm, 0);
  const y = num(layer.yMm, 0);
  if (layer.kind === 'text') return { left: x, right: x, top: y, bottom: y };
  const width = num(layer.widthMm, 0);
  const halfW = (layer.kind === 'trapezoid' ? Math.max(width, num(layer.topWidthMm, width)) : width) / 2;
  const halfH = (layer.kind === 'circle' ? width : num(layer.heightMm, width)) / 2;
  return { left: x - halfW, right: x + halfW, top: y - halfH, bottom: y + halfH };
}

function unionBox(boxes: ReadonlyArray<Box>): Box {
  return {
    left: Math.min(...boxes.map((b) => b.left)),
    right: Math.max(...boxes.map((b) => b.right)),
    top: Math.min(...boxes.map((b) => b.top)),
    bottom: Math.max(...boxes.map((b) => b.bottom)),
  };
}

/** Shifts a layer; a line moves both its ends. Results stay on the 0.1 mm grid. */
export function shiftLayer(layer: ShapeLayer, dx: number, dy: number): ShapeLayer {
  if (layer.kind === 'line') {
    return { ...layer, x1Mm: snapMm(num(layer.x1Mm, 0) + dx), x2Mm: snapMm(num(layer.x2Mm, 0) + dx), y1Mm: snapMm(num(layer.y1Mm, 0) + dy), y2Mm: snapMm(num(layer.y2Mm, 0) + dy) };
  }
  return { ...layer, xMm: snapMm(num(layer.xMm, 0) + dx), yMm: snapMm(num(layer.yMm, 0) + dy) };
}

/** The layer's position fields mirrored on an axis through the port's centre. */
function mirroredPosition(layer: ShapeLayer, axis: MirrorAxis): Partial<ShapeLayer> {
  const flip = (value: number | undefined) => {
    const flipped = -num(value, 0);
    return flipped === 0 ? 0 : flipped;
  };
  if (layer.kind === 'line') {
    return axis === 'x'
      ? { x1Mm: flip(layer.x1Mm), x2Mm: flip(layer.x2Mm), y1Mm: num(layer.y1Mm, 0), y2Mm: num(layer.y2Mm, 0) }
      : { y1Mm: flip(layer.y1Mm), y2Mm: flip(layer.y2Mm), x1Mm: num(layer.x1Mm, 0), x2Mm: num(layer.x2Mm, 0) };
  }
  return axis === 'x' ? { xMm: flip(layer.xMm), yMm: num(layer.yMm, 0) } : { yMm: flip(layer.yMm), xMm: num(layer.xMm, 0) };
}

/** After a layer changed, its linked twin takes the mirrored position (and keeps its own size and colours). */
export function syncMirrorTwin(layers: ReadonlyArray<ShapeLayer>, id: string): ShapeLayer[] {
  const layer = layers.find((l) => l.id === id);
  const twinId = layer?.mirrorLinkId;
  if (!layer || !twinId || !layer.mirrorAxis) return [...layers];
  const position = mirroredPosition(layer, layer.mirrorAxis);
  return layers.map((l) => (l.id === twinId ? { ...l, ...position } : l));
}

/** Replaces one layer's fields and lets its twin follow. */
export function updateLayer(layers: ReadonlyArray<ShapeLayer>, id: string, patch: Partial<ShapeLayer>): ShapeLayer[] {
  const next = layers.map((layer) => (layer.id === id ? { ...layer, ...patch, id } : layer));
  return syncMirrorTwin(next, id);
}

/** Removes a layer (never the last one); its twin loses the link. */
export function removeLayer(layers: ReadonlyArray<ShapeLayer>, id: string): ShapeLayer[] {
  if (layers.length <= 1 || !layers.some((l) => l.id === id)) return [...layers];
  return layers.filter((l) => l.id !== id).map((l) => (l.mirrorLinkId === id ? withoutLink(l) : l));
}

/** Swaps a layer with its neighbour: -1 draws it earlier (further back), +1 later. */
export function moveLayerInOrder(layers: ReadonlyArray<ShapeLayer>, id: string, step: -1 | 1): ShapeLayer[] {
  const index = layers.findIndex((l) => l.id === id);
  const other = index + step;
  if (index < 0 || other < 0 || other >= layers.length) return [...layers];
  const next = [...layers];
  [next[index], next[other]] = [next[other], next[index]];
  return next;
}

/** Copies of the chosen layers mirrored through the centre, with new ids and no links, after the originals. */
export function mirrorCopies(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>, axis: MirrorAxis): { layers: ShapeLayer[]; copyIds: string[] } {
  const copies = layers
    .filter((l) => ids.includes(l.id))
    .map((layer) => {
      const copy: ShapeLayer = { ...withoutLink(layer), ...mirroredPosition(layer, axis), id: newShapeLayerId() };
      // A mirror image of a turned shape turns the other way.
      if (layer.rotationDeg) copy.rotationDeg = -layer.rotationDeg;
      return copy;
    });
  return { layers: [...layers, ...copies], copyIds: copies.map((c) => c.id) };
}

function withoutLink(layer: ShapeLayer): ShapeLayer {
  const { mirrorLinkId: _link, mirrorAxis: _axis, ...rest } = layer;
  return rest;
}

export type LinkChoice = 'link' | 'unlink' | 'refused';

/** Two layers of one kind may be linked; two already linked to each other may be unlinked. */
export function linkChoice(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>): LinkChoice {
  if (ids.length !== 2) return 'refused';
  const [a, b] = ids.map((id) => layers.find((l) => l.id === id));
  if (!a || !b) return 'refused';
  if (a.mirrorLinkId === b.id && b.mirrorLinkId === a.id) return 'unlink';
  return a.kind === b.kind ? 'link' : 'refused';
}

/** Links the pair on an axis (dropping links either had to others); the second takes the first's mirrored position. */
export function linkLayers(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>, axis: MirrorAxis): ShapeLayer[] {
  if (linkChoice(layers, ids) !== 'link') return [...layers];
  const [first, second] = ids;
  const unlinked = layers.map((l) => (l.mirrorLinkId && (ids.includes(l.mirrorLinkId) || ids.includes(l.id)) ? withoutLink(l) : l));
  const linked = unlinked.map((l) => (l.id === first ? { ...l, mirrorLinkId: second, mirrorAxis: axis } : l.id === second ? { ...l, mirrorLinkId: first, mirrorAxis: axis } : l));
  return syncMirrorTwin(linked, first);
}

export function unlinkLayers(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>): ShapeLayer[] {
  return layers.map((l) => (ids.includes(l.id) && l.mirrorLinkId ? withoutLink(l) : l));
}

/** Lines up two or more layers on their boxes: an edge on the outermost one, a centre on the mean of the centres. */
export function alignLayers(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>, mode: AlignMode): ShapeLayer[] {
  const boxes = layers
    .filter((l) => ids.includes(l.id))
    .map((l) => {
      const b = layerBox(l);
      return { id: l.id, x: b.left, y: b.top, width: b.right - b.left, height: b.bottom - b.top };
    });
  if (boxes.length < 2) return [...layers];
  const before = new Map(boxes.map((b) => [b.id, b]));
  const after = new Map(alignBoxes(boxes, mode).map((p) => [p.id, p]));
  return moveEach(layers, ids, (_box, layer) => {
    const from = before.get(layer.id)!;
    const to = after.get(layer.id)!;
    return [to.x - from.x, to.y - from.y];
  });
}

/** Puts the common box of the chosen layers' centre on the port's point along one axis. */
export function centreOnPort(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>, axis: 'horizontal' | 'vertical'): ShapeLayer[] {
  const chosen = layers.filter((l) => ids.includes(l.id));
  if (chosen.length === 0) return [...layers];
  const box = unionBox(chosen.map(layerBox));
  const dx = axis === 'horizontal' ? -(box.left + box.right) / 2 : 0;
  const dy = axis === 'vertical' ? -(box.top + box.bottom) / 2 : 0;
  return moveEach(layers, ids, () => [dx, dy]);
}

/** Spaces three or more layers evenly by their centres; the outermost two stay. */
export function distributeLayers(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>, axis: 'x' | 'y'): ShapeLayer[] {
  const centreOf = (l: ShapeLayer) => {
    const b = layerBox(l);
    return axis === 'x' ? (b.left + b.right) / 2 : (b.top + b.bottom) / 2;
  };
  const chosen = layers.filter((l) => ids.includes(l.id)).sort((a, b) => centreOf(a) - centreOf(b));
  if (chosen.length < 3) return [...layers];
  const first = centreOf(chosen[0]);
  const step = (centreOf(chosen[chosen.length - 1]) - first) / (chosen.length - 1);
  const wanted = new Map(chosen.map((l, i) => [l.id, first + i * step]));
  return moveEach(layers, ids, (_box, layer) => {
    const delta = wanted.get(layer.id)! - centreOf(layer);
    return axis === 'x' ? [delta, 0] : [0, delta];
  });
}

function moveEach(layers: ReadonlyArray<ShapeLayer>, ids: ReadonlyArray<string>, delta: (box: Box, layer: ShapeLayer) => [number, number]): ShapeLayer[] {
  let next = layers.map((layer) => {
    if (!ids.includes(layer.id)) return layer;
    const [dx, dy] = delta(layerBox(layer), layer);
    return shiftLayer(layer, dx, dy);
  });
  for (const id of ids) next = syncMirrorTwin(next, id);
  return next;
}

