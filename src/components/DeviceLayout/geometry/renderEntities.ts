// Strokes the lines, polylines, circles and arcs of a region into a 2D context, grouped by colour;
// texts are drawn by the canvas as vector text above the bitmap.
import type { DrawingLayer, VectorEntity } from '../drawing/model';
import { queryEntityGrid, type EntityGrid } from '../drawing/grid';
import type { RenderRegion } from './renderRegion';

export const SELECTION_COLOR = '#fbbf24';

/**
 * Segments traced into one path before it is stroked. The rasteriser's cost grows much faster than
 * the path: one path of a whole 500,000-entity plan took minutes where short paths take a second.
 */
export const SEGMENTS_PER_STROKE = 64;
/** Circles and arcs count as this many segments towards a stroke. */
const CURVE_SEGMENTS = 8;

export interface RenderOptions {
  region: RenderRegion;
  bitmapWidth: number;
  bitmapHeight: number;
  layers: readonly DrawingLayer[];
  colorByLayer: boolean;
  defaultStrokeColor: string;
  grid?: EntityGrid | null;
  deleted?: ReadonlySet<number>;
  selected?: ReadonlySet<number>;
}

type Context2D = CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D;

/** What tracing a path needs of a context, the page's or a worker's. */
type PathContext = Pick<CanvasRenderingContext2D, 'moveTo' | 'lineTo' | 'arc' | 'closePath'>;

/** Adds the entity to the current path; returns how many segments it added. */
export function tracePath(context: PathContext, entity: VectorEntity): number {
  switch (entity.kind) {
    case 'line':
      context.moveTo(entity.x1, entity.y1);
      context.lineTo(entity.x2, entity.y2);
      return 1;
    case 'polyline': {
      const points = entity.points;
      if (points.length < 2) return 0;
      context.moveTo(points[0].x, points[0].y);
      for (let i = 1; i < points.length; i += 1) context.lineTo(points[i].x, points[i].y);
      if (entity.closed) context.closePath();
      return points.length;
    }
    case 'circle':
      context.moveTo(entity.cx + entity.r, entity.cy);
      context.arc(entity.cx, entity.cy, entity.r, 0, Math.PI * 2);
      return CURVE_SEGMENTS;
    case 'arc':
      context.moveTo(entity.cx + entity.r * Math.cos(entity.startAngle), entity.cy + entity.r * Math.sin(entity.startAngle));
      context.arc(entity.cx, entity.cy, entity.r, entity.startAngle, entity.endAngle, false);
      return CURVE_SEGMENTS;
    default:
      return 0;
  }
}

/** Strokes the listed entities in short paths of one colour and width. */
function strokeEntities(context: Context2D, entities: readonly VectorEntity[], indexes: readonly number[], color: string, width: number) {
  context.strokeStyle = color;
  context.lineWidth = width;
  context.beginPath();
  let segments = 0;
  for (const index of indexes) {
    segments += tracePath(context, entities[index]);
    if (segments >= SEGMENTS_PER_STROKE) {
      context.stroke();
      context.beginPath();
      segments = 0;
    }
  }
  if (segments > 0) context.stroke();
}

export const layerStrokeColor = (layer: DrawingLayer): string => layer.colorOverride || layer.color;

function allIndexes(count: number): number[] {
  const indexes = new Array<number>(count);
  for (let i = 0; i < count; i += 1) indexes[i] = i;
  return indexes;
}

/** Draws the region's entities; returns how many were found in the region. */
export function renderEntitiesToCanvas(context: Context2D, entities: readonly VectorEntity[], options: RenderOptions): number {
  const { region, bitmapWidth, bitmapHeight, deleted, selected } = options;
  const indexes = options.grid ? queryEntityGrid(options.grid, region) : allIndexes(entities.length);
  const sx = bitmapWidth / Math.max(1e-9, region.maxX - region.minX);
  const sy = bitmapHeight / Math.max(1e-9, region.maxY - region.minY);
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.clearRect(0, 0, bitmapWidth, bitmapHeight);
  context.setTransform(sx, 0, 0, sy, -region.minX * sx, -region.minY * sy);
  const lineWidth = 1 / Math.max(sx, sy);

  // Each layer's colour and visibility once, not once per entity.
  const colorOfLayer = new Map<string, string | null>();
  for (const layer of options.layers) {
    colorOfLayer.set(layer.name, layer.visible === false ? null : options.colorByLayer ? layerStrokeColor(layer) : options.defaultStrokeColor);
  }
  const groups = new Map<string, number[]>();
  const highlighted: number[] = [];
  for (const index of indexes) {
    const entity = entities[index];
    if (entity.kind === 'text' || deleted?.has(index)) continue;
    const known = colorOfLayer.get(entity.layer);
    if (known === null) continue;
    const color = known ?? options.defaultStrokeColor;
    const group = groups.get(color);
    if (group) group.push(index);
    else groups.set(color, [index]);
    if (selected?.has(index)) highlighted.push(index);
  }
  for (const [color, list] of groups) strokeEntities(context, entities, list, color, lineWidth);
  if (highlighted.length > 0) strokeEntities(context, entities, highlighted, SELECTION_COLOR, lineWidth * 2);
  return indexes.length;
}
