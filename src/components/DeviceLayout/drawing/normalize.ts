// Every importer's result becomes a drawing with one coordinate frame: vector content is shifted so
// that it starts at a small margin from the origin, whatever the source file's own origin was.
import { translate } from '../../../i18n';
import { entityBounds, unionBounds } from './bounds';
import { createDrawing, layerColor, type Bounds, type Drawing, type DrawingLayer, type VectorEntity } from './model';

export interface RasterImportResult {
  sourceType: 'image' | 'pdf';
  width: number;
  height: number;
  dataUrl: string;
  mimeType: string;
  fileName: string;
}
export interface VectorImportResult {
  sourceType: 'svg' | 'dxf';
  vectorEntities: VectorEntity[];
  layers: DrawingLayer[];
  fileName: string;
  unsupportedCount?: number;
}
export interface DwgImportResult {
  sourceType: 'dwg';
  file: File;
  fileName: string;
}
export type ImportResult = RasterImportResult | VectorImportResult | DwgImportResult;

export const EMPTY_VECTOR_SIZE = 100;

export function translateEntity(entity: VectorEntity, dx: number, dy: number): VectorEntity {
  switch (entity.kind) {
    case 'line':
      return { ...entity, x1: entity.x1 + dx, y1: entity.y1 + dy, x2: entity.x2 + dx, y2: entity.y2 + dy };
    case 'polyline':
      return { ...entity, points: entity.points.map((p) => ({ x: p.x + dx, y: p.y + dy })) };
    case 'circle':
    case 'arc':
      return { ...entity, cx: entity.cx + dx, cy: entity.cy + dy };
    case 'text':
      return { ...entity, x: entity.x + dx, y: entity.y + dy };
    default:
      return entity;
  }
}

export function normalizeVectorExtents(entities: readonly VectorEntity[]): { entities: VectorEntity[]; width: number; height: number } {
  let extent: Bounds | null = null;
  for (const entity of entities) {
    const b = entityBounds(entity);
    if (b) extent = unionBounds(extent, b);
  }
  if (!extent) return { entities: [], width: EMPTY_VECTOR_SIZE, height: EMPTY_VECTOR_SIZE };
  // The horizontal extent sets the margin on both axes, so a wide plan keeps a visible frame.
  const margin = Math.max(1, 0.02 * (extent.maxX - extent.minX));
  const dx = margin - extent.minX;
  const dy = margin - extent.minY;
  return {
    entities: entities.map((e) => translateEntity(e, dx, dy)),
    width: extent.maxX - extent.minX + 2 * margin,
    height: extent.maxY - extent.minY + 2 * margin,
  };
}

export function mergeEntityLayers(layers: readonly DrawingLayer[], entities: readonly VectorEntity[]): DrawingLayer[] {
  const merged = [...layers];
  const known = new Set(merged.map((l) => l.name));
  for (const entity of entities) {
    const name = entity.layer || '0';
    if (known.has(name)) continue;
    known.add(name);
    merged.push({ name, visible: true, color: layerColor(merged.length) });
  }
  return merged;
}

export function normalizeImportResult(result: ImportResult): Drawing {
  switch (result.sourceType) {
    case 'image':
    case 'pdf':
      return createDrawing(result.sourceType, result.width, result.height, { dataUrl: result.dataUrl, mimeType: result.mimeType, fileName: result.fileName }, [], [], result.fileName);
    case 'svg':
    case 'dxf': {
      const { entities, width, height } = normalizeVectorExtents(result.vectorEntities);
      return createDrawing(result.sourceType, width, height, null, entities, mergeEntityLayers(result.layers, entities), result.fileName);
    }
    case 'dwg':
      return createDrawing('dwg', EMPTY_VECTOR_SIZE, EMPTY_VECTOR_SIZE, null, [], [], result.fileName);
    default: {
      const unknown = (result as { sourceType?: unknown }).sourceType;
      throw new Error(translate('normalizeImportResult: nessun normalizzatore per sourceType "{0}"', [String(unknown)]));
    }
  }
}
