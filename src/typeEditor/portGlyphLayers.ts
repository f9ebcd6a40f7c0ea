// The picture of a port, as layers in millimetres about its centre, and the scale that keeps the
// pictures of neighbouring ports apart. A port type draws its composite layers when it has them,
// else the drawn face of its connector (RJ45, HDMI, XLR ...), else its simple shape as one body
// layer (a 10 mm circle without shape).
import type { Port, PortType } from '../library/types';
import { connectorLayers } from './connectorFamilies';
import { resolveConnector } from './connectors';
import { readStoredShapeLayers } from './storedShapeLayers';

export type LayerKind = 'rect' | 'circle' | 'trapezoid' | 'triangle' | 'text' | 'line';
export type LayerRole = 'body' | 'opening' | 'detail' | 'mask';

export interface ShapeLayer {
  id: string;
  kind: LayerKind;
  role?: LayerRole;
  xMm?: number;
  yMm?: number;
  widthMm?: number;
  heightMm?: number;
  topWidthMm?: number;
  rotationDeg?: number;
  rx?: number;
  color?: string;
  borderColor?: string;
  borderWidth?: number;
  text?: string;
  sizeMm?: number;
  x1Mm?: number;
  y1Mm?: number;
  x2Mm?: number;
  y2Mm?: number;
  strokeWidthMm?: number;
  /** The layer whose position mirrors this one's, and the axis of that mirror. */
  mirrorLinkId?: string;
  mirrorAxis?: MirrorAxis;
}

export type MirrorAxis = 'x' | 'y';

export const GLYPH_BASE_SCALE = 0.6;
const finite = (value: unknown, fallback: number): number => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);

function simpleShapeLayer(type: PortType | null | undefined): ShapeLayer {
  const shape = type?.shape;
  if (!shape || (shape.kind !== 'rect' && shape.kind !== 'circle')) {
    return { id: 'legacy', kind: 'circle', role: 'body', xMm: 0, yMm: 0, widthMm: 10, heightMm: 10, topWidthMm: 10, rotationDeg: 0, rx: 0, color: type?.color, borderColor: '#0f172a', borderWidth: 0.5 };
  }
  const width = finite(shape.widthMm, 10);
  return {
    id: 'legacy',
    kind: shape.kind,
    role: 'body',
    xMm: 0,
    yMm: 0,
    widthMm: width,
    heightMm: finite(shape.heightMm, width),
    topWidthMm: width,
    rotationDeg: 0,
    rx: 0,
    color: shape.color ?? type?.color,
    borderColor: shape.borderColor,
    borderWidth: shape.borderWidth,
  };
}

const OPENING_COLOR = '#0f172a';
const DETAIL_COLOR = '#e2e8f0';

function colouredByRole(layers: ShapeLayer[], typeColor: string | undefined): ShapeLayer[] {
  return layers.map((layer) => {
    switch (layer.role) {
      case 'body':
        return { ...layer, color: typeColor, borderColor: OPENING_COLOR, borderWidth: 0.5 };
      case 'mask':
        return { ...layer, color: typeColor, borderWidth: 0 };
      case 'opening':
        return { ...layer, color: OPENING_COLOR, borderWidth: 0 };
      default:
        return { ...layer, color: DETAIL_COLOR, borderWidth: 0 };
    }
  });
}

// Connector pictures are built once per port type record and family/variant; a changed type is a new record.
const connectorCache = new WeakMap<object, Map<string, ShapeLayer[]>>();
const NO_TYPE = {};

function connectorPicture(type: PortType | null | undefined, family: string, variant: string | null): ShapeLayer[] | null {
  const owner = type ?? NO_TYPE;
  const key = `${family}/${variant ?? ''}`;
  let byKey = connectorCache.get(owner);
  const hit = byKey?.get(key);
  if (hit) return hit;
  const layers = connectorLayers(family, variant);
  if (!layers) return null;
  const coloured = colouredByRole(layers, type?.color);
  if (!byKey) connectorCache.set(owner, (byKey = new Map()));
  byKey.set(key, coloured);
  return coloured;
}

/** The layers of a port's picture; layers of a composite shape that cannot be drawn are left out. */
export function portShapeLayers(type: PortType | null | undefined, port?: Port | null): ShapeLayer[] {
  const shape = type?.shape;
  if (shape?.kind === 'composite') {
    // A stored shape with nothing drawable left would hide the port: the default picture stands in.
    const layers = readStoredShapeLayers(shape.layers);
    if (layers.length > 0) return layers;
  }
  if (port) {
    const connector = resolveConnector(type, port);
    const picture = connector && connectorPicture(type, connector.family, connector.variant);
    if (picture) return picture;
  }
  return [simpleShapeLayer(type)];
}

export interface LayerBounds {
  left: number;
  right: number;
  top: number;
  bottom: number;
  width: number;
  height: number;
}

/** The extent of the layers about the port's centre, in millimetres (all 0 for none). */
export function layersBounds(layers: ReadonlyArray<ShapeLayer>): LayerBounds {
  let left = Infinity;
  let right = -Infinity;
  let top = Infinity;
  let bottom = -Infinity;
  for (const layer of layers) {
    if (layer.kind === 'line') {
      const xs = [finite(layer.x1Mm, 0), finite(layer.x2Mm, 0)];
      const ys = [finite(layer.y1Mm, 0), finite(layer.y2Mm, 0)];
      left = Math.min(left, ...xs);
      right = Math.max(right, ...xs);
      top = Math.min(top, ...ys);
      bottom = Math.max(bottom, ...ys);
      continue;
    }
    const cx = finite(layer.xMm, 0);
    const cy = finite(layer.yMm, 0);
    const w = layer.kind === 'text' ? finite(layer.sizeMm, 3) * [...(layer.text ?? '')].length * 0.6 : finite(layer.widthMm, 0);
    const h = layer.kind === 'text' ? finite(layer.sizeMm, 3) : layer.kind === 'circle' ? w : finite(layer.heightMm, w);
    left = Math.min(left, cx - w / 2);
    right = Math.max(right, cx + w / 2);
    top = Math.min(top, cy - h / 2);
    bottom = Math.max(bottom, cy + h / 2);
  }
  if (!Number.isFinite(left)) return { left: 0, right: 0, top: 0, bottom: 0, width: 0, height: 0 };
  return { left, right, top, bottom, width: right - left, height: bottom - top };
}

export function sideRotation(side: string): number {
  return side === 'right' ? 90 : side === 'bottom' ? 180 : side === 'left' ? 270 : 0;
}

/**
 * The common glyph scale of one device's ports: at most 0.6, lowered until neighbouring pictures on
 * a side keep 1.5 mm apart, never below 0.3.
 */
export function fitGlyphScale(ports: ReadonlyArray<Port>, positionMm: (port: Port) => { x: number; y: number }, layersOf: (port: Port) => ReadonlyArray<ShapeLayer>): number {
  let scale = GLYPH_BASE_SCALE;
  const bySide = new Map<string, Array<{ at: number; half: number }>>();
  for (const port of ports) {
    const vertical = port.side === 'left' || port.side === 'right';
    const b = layersBounds(layersOf(port));
    const at = vertical ? positionMm(port).y : positionMm(port).x;
    const half = vertical ? Math.max(-b.top, b.bottom) : Math.max(-b.left, b.right);
    const list = bySide.get(port.side) ?? [];
    list.push({ at, half });
    bySide.set(port.side, list);
  }
  for (const list of bySide.values()) {
    list.sort((a, b) => a.at - b.at);
    for (let i = 1; i < list.length; i += 1) {
      const halves = list[i - 1].half + list[i].half;
      if (halves > 0) scale = Math.min(scale, (list[i].at - list[i - 1].at - 1.5) / halves);
    }
  }
  return Math.min(GLYPH_BASE_SCALE, Math.max(GLYPH_BASE_SCALE * 0.5, scale));
}

export type LayerGeometry =
  | { kind: 'rect'; x: number; y: number; width: number; height: number; rx: number; rotation: number; cx: number; cy: number }
  | { kind: 'circle'; cx: number; cy: number; r: number }
  | { kind: 'polygon'; points: string; rotation: number; cx: number; cy: number }
  | { kind: 'text'; x: number; y: number; size: number; text: string }
  | { kind: 'line'; x1: number; y1: number; x2: number; y2: number; width: number };

/** A layer's SVG geometry at a centre point, scaled by units per millimetre. */
export function layerGeometry(layer: ShapeLayer, centre: { x: number; y: number }, unitsPerMm: number, minSize = true): LayerGeometry {
  const u = unitsPerMm;
  const min = (value: number, floor: number) => (minSize ? Math.max(floor, value) : value);
  const cx = centre.x + finite(layer.xMm, 0) * u;
  const cy = centre.y + finite(layer.yMm, 0) * u;
  const rotation = finite(layer.rotationDeg, 0);
  const width = finite(layer.widthMm, 0);
  switch (layer.kind) {
    case 'line':
      return {
        kind: 'line',
        x1: centre.x + finite(layer.x1Mm, 0) * u,
        y1: centre.y + finite(layer.y1Mm, 0) * u,
        x2: centre.x + finite(layer.x2Mm, 0) * u,
        y2: centre.y + finite(layer.y2Mm, 0) * u,
        width: min(finite(layer.strokeWidthMm, 0.5) * u, 0.5),
      };
    case 'text':
      return { kind: 'text', x: cx, y: cy, size: min(finite(layer.sizeMm, 3) * u, 2), text: layer.text ?? '' };
    case 'circle':
      return { kind: 'circle', cx, cy, r: min((width / 2) * u, 1.5) };
    case 'trapezoid': {
      const bottom = min(width * u, 2);
      const top = min(finite(layer.topWidthMm, width) * u, 2);
      const h = min(finite(layer.heightMm, width) * u, 2);
      const points = [[cx - top / 2, cy - h / 2], [cx + top / 2, cy - h / 2], [cx + bottom / 2, cy + h / 2], [cx - bottom / 2, cy + h / 2]];
      return { kind: 'polygon', points: points.map((p) => p.join(',')).join(' '), rotation, cx, cy };
    }
    case 'triangle': {
      const base = min(width * u, 2);
      const h = min(finite(layer.heightMm, width) * u, 2);
      const points = [[cx, cy - h / 2], [cx + base / 2, cy + h / 2], [cx - base / 2, cy + h / 2]];
      return { kind: 'polygon', points: points.map((p) => p.join(',')).join(' '), rotation, cx, cy };
    }
    default: {
      const w = min(width * u, 2);
      const h = min(finite(layer.heightMm, width) * u, 2);
      return { kind: 'rect', x: cx - w / 2, y: cy - h / 2, width: w, height: h, rx: finite(layer.rx, 0) * u, rotation, cx, cy };
    }
  }
}
