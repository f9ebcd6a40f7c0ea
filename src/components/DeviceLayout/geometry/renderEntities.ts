// Strokes the lines, polylines, circles and arcs of a region into a 2D context, one path per
// colour; texts are drawn by the canvas as vector text above the bitmap.
import type { DrawingLayer, VectorEntity } from '../drawing/model';
import { queryEntityGrid, type EntityGrid } from '../drawing/grid';
import type { RenderRegion } from './renderRegion';

export const SELECTION_COLOR = '#fbbf24';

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

export function tracePath(context: CanvasRenderingContext2D, entity: VectorEntity) {
  switch (entity.kind) {
    case 'line':
      context.moveTo(entity.x1, entity.y1);
      context.lineTo(entity.x2, entity.y2);
      break;
    case 'polyline': {
      if (entity.points.length < 2) break;
      context.moveTo(entity.points[0].x, entity.points[0].y);
      for (let i = 1; i < entity.points.length; i += 1) context.lineTo(entity.points[i].x, entity.points[i].y);
      if (entity.closed) context.closePath();
      break;
    }
    case 'circle':
      context.moveTo(entity.cx + entity.r, entity.cy);
      context.arc(entity.cx, entity.cy, entity.r, 0, Math.PI * 2);
      break;
    case 'arc':
      context.moveTo(entity.cx + entity.r * Math.cos(entity.startAngle), entity.cy + entity.r * Math.sin(entity.startAngle));
      context.arc(entity.cx, entity.cy, entity.r, entity.startAngle, entity.endAngle, false);
      break;
    default:
      break;
  }
}

export const layerStrokeColor = (layer: DrawingLayer): string => layer.colorOverride || layer.color;

/** Draws the region's entities; returns how many were found in the region. */
export function renderEntitiesToCanvas(context: CanvasRenderingContext2D, entities: readonly VectorEntity[], options: RenderOptions): number {
  const { region, bitmapWidth, bitmapHeight } = options;
  const indexes = options.grid ? queryEntityGrid(options.grid, region) : entities.map((_, i) => i);
  const sx = bitmapWidth / Math.max(1e-9, region.maxX - region.minX);
  const sy = bitmapHeight / Math.max(1e-9, region.maxY - region.minY);
  context.setTransform(1, 0, 0, 1, 0, 0);
  context.clearRect(0, 0, bitmapWidth, bitmapHeight);
  context.setTransform(sx, 0, 0, sy, -region.minX * sx, -region.minY * sy);
  const lineWidth = 1 / Math.max(sx, sy);
  const layerByName = new Map(options.layers.map((l) => [l.name, l]));
  const groups = new Map<string, VectorEntity[]>();
  const selected: VectorEntity[] = [];
  for (const index of indexes) {
    const entity = entities[index];
    if (entity.kind === 'text' || options.deleted?.has(index)) continue;
    const layer = layerByName.get(entity.layer);
    if (layer && layer.visible === false) continue;
    const color = options.colorByLayer && layer ? layerStrokeColor(layer) : options.defaultStrokeColor;
    const group = groups.get(color);
    if (group) group.push(entity);
    else groups.set(color, [entity]);
    if (options.selected?.has(index)) selected.push(entity);
  }
  const strokeAll = (list: readonly VectorEntity[], color: string, width: number) => {
    context.beginPath();
    for (const entity of list) tracePath(context, entity);
    context.strokeStyle = color;
    context.lineWidth = width;
    context.stroke();
  };
  for (const [color, list] of groups) strokeAll(list, color, lineWidth);
  if (selected.length > 0) strokeAll(selected, SELECTION_COLOR, lineWidth * 2);
  return indexes.length;
}

