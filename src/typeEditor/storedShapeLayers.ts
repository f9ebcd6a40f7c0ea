// A composite port shape as it comes back from the library: synced, imported or hand-edited data,
// so anything may be in it. Reading it keeps the layers that can be drawn and the fields of the
// right type, and never throws.
import type { LayerKind, LayerRole, MirrorAxis, ShapeLayer } from './portGlyphLayers';

const KINDS: ReadonlySet<string> = new Set<LayerKind>(['rect', 'circle', 'trapezoid', 'triangle', 'text', 'line']);
const ROLES: ReadonlySet<string> = new Set<LayerRole>(['body', 'opening', 'detail', 'mask']);
const NUMBER_FIELDS = ['xMm', 'yMm', 'widthMm', 'heightMm', 'topWidthMm', 'rotationDeg', 'rx', 'borderWidth', 'sizeMm', 'x1Mm', 'y1Mm', 'x2Mm', 'y2Mm', 'strokeWidthMm'] as const;
const TEXT_FIELDS = ['color', 'borderColor', 'text'] as const;

const isRecord = (value: unknown): value is Record<string, unknown> => !!value && typeof value === 'object' && !Array.isArray(value);

function readLayer(raw: Record<string, unknown>, id: string): ShapeLayer {
  const layer: ShapeLayer = { id, kind: raw.kind as LayerKind };
  if (typeof raw.role === 'string' && ROLES.has(raw.role)) layer.role = raw.role as LayerRole;
  for (const field of NUMBER_FIELDS) {
    const value = raw[field];
    if (typeof value === 'number' && Number.isFinite(value)) layer[field] = value;
  }
  for (const field of TEXT_FIELDS) {
    const value = raw[field];
    if (typeof value === 'string') layer[field] = value;
  }
  if (typeof raw.mirrorLinkId === 'string' && (raw.mirrorAxis === 'x' || raw.mirrorAxis === 'y')) {
    layer.mirrorLinkId = raw.mirrorLinkId;
    layer.mirrorAxis = raw.mirrorAxis as MirrorAxis;
  }
  return layer;
}

/**
 * The drawable layers of a stored layer list: unknown kinds and non-records are dropped, numbers
 * that are not finite are left out (the drawing defaults apply), ids are made unique, and a mirror
 * link survives only when its twin is in the list and links back.
 */
export function readStoredShapeLayers(stored: unknown): ShapeLayer[] {
  if (!Array.isArray(stored)) return [];
  const layers: ShapeLayer[] = [];
  const taken = new Set<string>();
  stored.forEach((raw, index) => {
    if (!isRecord(raw) || typeof raw.kind !== 'string' || !KINDS.has(raw.kind)) return;
    let id = typeof raw.id === 'string' && raw.id !== '' ? raw.id : typeof raw.id === 'number' ? String(raw.id) : `layer-${index}`;
    while (taken.has(id)) id = `${id}-${index}`;
    taken.add(id);
    layers.push(readLayer(raw, id));
  });
  const byId = new Map(layers.map((layer) => [layer.id, layer]));
  for (const layer of layers) {
    if (layer.mirrorLinkId === undefined) continue;
    const twin = byId.get(layer.mirrorLinkId);
    if (!twin || twin === layer || twin.mirrorLinkId !== layer.id) {
      delete layer.mirrorLinkId;
      delete layer.mirrorAxis;
    }
  }
  return layers;
}
