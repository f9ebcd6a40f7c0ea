// `normalizeImportResult` for entities in their packed form: the same extents, shift and layer
// list, computed over the arrays, so the import worker never makes the entity objects.
import { angleWithinSweep } from './bounds';
import { createDrawing, layerColor, type Drawing, type DrawingLayer } from './model';
import { EMPTY_VECTOR_SIZE } from './normalize';
import { KIND, type PackedEntities } from './packedEntities';

const QUADRANTS = [0, Math.PI / 2, Math.PI, (3 * Math.PI) / 2];

/** The extents of all entities, as `entityBounds` and `unionBounds` give them; null when there are none. */
function packedExtent(packed: PackedEntities): { minX: number; minY: number; maxX: number; maxY: number } | null {
  const { count, kinds, coords, extras } = packed;
  let any = false;
  let minX = 0, minY = 0, maxX = 0, maxY = 0;
  const add = (x0: number, y0: number, x1: number, y1: number) => {
    if (!any) {
      any = true;
      minX = x0; minY = y0; maxX = x1; maxY = y1;
      return;
    }
    minX = Math.min(minX, x0);
    minY = Math.min(minY, y0);
    maxX = Math.max(maxX, x1);
    maxY = Math.max(maxY, y1);
  };
  let c = 0;
  let x = 0;
  for (let i = 0; i < count; i += 1) {
    switch (kinds[i]) {
      case KIND.line:
        add(Math.min(coords[c], coords[c + 2]), Math.min(coords[c + 1], coords[c + 3]), Math.max(coords[c], coords[c + 2]), Math.max(coords[c + 1], coords[c + 3]));
        c += 4;
        break;
      case KIND.polyline:
      case KIND.closedPolyline: {
        const n = extras[x++];
        if (n === 0) break;
        let pminX = Infinity, pminY = Infinity, pmaxX = -Infinity, pmaxY = -Infinity;
        for (let k = 0; k < n; k += 1, c += 2) {
          const px = coords[c];
          const py = coords[c + 1];
          if (px < pminX) pminX = px;
          if (px > pmaxX) pmaxX = px;
          if (py < pminY) pminY = py;
          if (py > pmaxY) pmaxY = py;
        }
        add(pminX, pminY, pmaxX, pmaxY);
        break;
      }
      case KIND.circle: {
        const [cx, cy, r] = [coords[c], coords[c + 1], coords[c + 2]];
        add(cx - r, cy - r, cx + r, cy + r);
        c += 3;
        break;
      }
      case KIND.arc: {
        const [cx, cy, r, start, end] = [coords[c], coords[c + 1], coords[c + 2], coords[c + 3], coords[c + 4]];
        const xs = [cx + r * Math.cos(start), cx + r * Math.cos(end)];
        const ys = [cy + r * Math.sin(start), cy + r * Math.sin(end)];
        for (const quadrant of QUADRANTS) {
          if (!angleWithinSweep(quadrant, start, end)) continue;
          xs.push(cx + r * Math.cos(quadrant));
          ys.push(cy + r * Math.sin(quadrant));
        }
        add(Math.min(...xs), Math.min(...ys), Math.max(...xs), Math.max(...ys));
        c += 5;
        break;
      }
      case KIND.text:
        x += 1;
        add(coords[c], coords[c + 1], coords[c], coords[c + 1]);
        c += 4;
        break;
    }
  }
  return any ? { minX, minY, maxX, maxY } : null;
}

/** Adds dx to every x and dy to every y, in place; radii, angles and text sizes stay. */
function shiftPacked(packed: PackedEntities, dx: number, dy: number) {
  const { count, kinds, coords, extras } = packed;
  let c = 0;
  let x = 0;
  for (let i = 0; i < count; i += 1) {
    const kind = kinds[i];
    if (kind === KIND.polyline || kind === KIND.closedPolyline) {
      const n = extras[x++];
      for (let k = 0; k < n; k += 1, c += 2) {
        coords[c] += dx;
        coords[c + 1] += dy;
      }
      continue;
    }
    coords[c] += dx;
    coords[c + 1] += dy;
    if (kind === KIND.line) {
      coords[c + 2] += dx;
      coords[c + 3] += dy;
    }
    if (kind === KIND.text) x += 1;
    c += kind === KIND.arc ? 5 : kind === KIND.circle ? 3 : 4;
  }
}

/** The drawing `normalizeImportResult` makes of a vector import, its entities left packed (and shifted in place). */
export function normalizePackedImport(result: { sourceType: 'dxf' | 'svg'; packed: PackedEntities; layers: DrawingLayer[]; fileName: string }): { drawing: Drawing; packed: PackedEntities } {
  const { packed } = result;
  const extent = packedExtent(packed);
  if (!extent) {
    const empty: PackedEntities = { count: 0, kinds: new Uint8Array(0), layers: new Uint32Array(0), coords: new Float64Array(0), extras: new Uint32Array(0), strings: [] };
    return { drawing: createDrawing(result.sourceType, EMPTY_VECTOR_SIZE, EMPTY_VECTOR_SIZE, null, [], [...result.layers], result.fileName), packed: empty };
  }
  // The horizontal extent sets the margin on both axes, as on the page.
  const margin = Math.max(1, 0.02 * (extent.maxX - extent.minX));
  shiftPacked(packed, margin - extent.minX, margin - extent.minY);
  const width = extent.maxX - extent.minX + 2 * margin;
  const height = extent.maxY - extent.minY + 2 * margin;
  return { drawing: createDrawing(result.sourceType, width, height, null, [], mergePackedLayers(result.layers, packed), result.fileName), packed };
}

function mergePackedLayers(layers: readonly DrawingLayer[], packed: PackedEntities): DrawingLayer[] {
  const merged = [...layers];
  const known = new Set(merged.map((l) => l.name));
  const seen = new Set<number>();
  for (let i = 0; i < packed.count; i += 1) {
    const index = packed.layers[i];
    if (seen.has(index)) continue;
    seen.add(index);
    const name = packed.strings[index] || '0';
    if (known.has(name)) continue;
    known.add(name);
    merged.push({ name, visible: true, color: layerColor(merged.length) });
  }
  return merged;
}
