// How one region is cut into tiles at a readable scale: the fit scale of the whole region on the
// usable area, and when that is below the minimum, tiles at the minimum scale (lowered step by
// step while more than the sheet cap would be needed).
import { insetRect, rectHeight, rectWidth, type Rect as MmRect } from '../sheet/geometry';
import { ladderDenominatorAbove, ladderDenominatorAtLeast, ladderDenominatorAtMost, type ScaleModel } from './scaleLadder';
import { evenCuts, optimiseTileCuts, type Interval } from './tileCuts';
import { boxHeight, boxWidth, growBox, type Box, type FitMode } from './types';

export const SHEET_CAP = 144;
export const USABLE_INSET_MM = 3;
export const AVOIDING_TILE_USAGE = 0.9;
export const LOGICAL_SHRINK = 0.9;
export const MAX_OVERLAP_SHARE = 0.25;

export type CutOptimiser = typeof optimiseTileCuts;

export interface Tile {
  col: number;
  row: number;
  owned: Box;
  viewport: Box;
}

export interface Tiling {
  cols: number;
  rows: number;
  xs: number[];
  ys: number[];
  overlap: number;
  tiles: Tile[];
}

export function tileRegion(bounds: Box, area: MmRect, scale: number, overlap: number, avoid: ReadonlyArray<Box> | undefined, optimise: CutOptimiser = optimiseTileCuts): Tiling {
  const avoiding = !!avoid && avoid.length > 0;
  const usage = avoiding ? AVOIDING_TILE_USAGE : 1;
  const cellW = rectWidth(area) / scale - 2 * overlap;
  const cellH = rectHeight(area) / scale - 2 * overlap;
  const cols = Math.max(1, Math.ceil(boxWidth(bounds) / (cellW * usage)));
  const rows = Math.max(1, Math.ceil(boxHeight(bounds) / (cellH * usage)));
  const spans = (pick: (b: Box) => Interval): Interval[] => (avoid ?? []).map(pick);
  const xs = avoiding ? optimise(bounds.minX, bounds.maxX, cols, cellW, spans((b) => [b.minX, b.maxX])) : evenCuts(bounds.minX, bounds.maxX, cols);
  const ys = avoiding ? optimise(bounds.minY, bounds.maxY, rows, cellH, spans((b) => [b.minY, b.maxY])) : evenCuts(bounds.minY, bounds.maxY, rows);
  const tiles: Tile[] = [];
  for (let row = 0; row < rows; row += 1) {
    for (let col = 0; col < cols; col += 1) {
      const owned = { minX: xs[col], minY: ys[row], maxX: xs[col + 1], maxY: ys[row + 1] };
      tiles.push({ col, row, owned, viewport: growBox(owned, overlap) });
    }
  }
  return { cols, rows, xs, ys, overlap, tiles };
}

export interface TilingRequest {
  bounds: Box;
  /** The sheet's drawing area (mm). */
  drawingArea: MmRect;
  scaleModel: ScaleModel;
  fit: FitMode;
  minScale: number;
  overlap: number;
  avoid?: ReadonlyArray<Box>;
  tagGutterMm?: number;
}

export interface TilingChoice {
  /** The scale of a single page: the whole region on the usable area. */
  fitScale: number;
  usable: MmRect;
  /** The scale printed: the fit scale for a single page, else the tiling scale. */
  scale: number;
  tiling: Tiling | null;
  /** Where the tiles are drawn (usable area less the tag gutter). */
  tileArea: MmRect | null;
  capped: boolean;
}

const physicalScale = (model: ScaleModel, denominator: number) => (model.kind === 'physical' ? model.mmPerUnit / denominator : NaN);

export function chooseTiling(request: TilingRequest, optimise: CutOptimiser = optimiseTileCuts): TilingChoice {
  const { bounds, scaleModel: model } = request;
  const usable = insetRect(request.drawingArea, USABLE_INSET_MM);
  let fitScale = Math.min(rectWidth(usable) / boxWidth(bounds), rectHeight(usable) / boxHeight(bounds));
  if (model.kind === 'physical') fitScale = physicalScale(model, ladderDenominatorAtLeast(model.mmPerUnit / fitScale));
  const single: TilingChoice = { fitScale, usable, scale: fitScale, tiling: null, tileArea: null, capped: false };
  if (request.fit === 'one-page' || !(request.minScale > 0) || fitScale >= request.minScale) return single;

  let scale = model.kind === 'physical' ? physicalScale(model, ladderDenominatorAtMost(model.mmPerUnit / request.minScale)) : request.minScale;
  const gutter = request.tagGutterMm ?? 0;
  const tileAt = (s: number) => {
    const attempt = (area: MmRect) => {
      const overlap = Math.max(0, Math.min(request.overlap, (rectWidth(area) / s) * MAX_OVERLAP_SHARE, (rectHeight(area) / s) * MAX_OVERLAP_SHARE));
      return { area, tiling: tileRegion(bounds, area, s, overlap, request.avoid, optimise) };
    };
    const first = attempt(insetRect(usable, gutter));
    if (gutter <= 0 || (first.tiling.cols > 1 && first.tiling.rows > 1)) return first;
    // Tags only sit along the edges where a neighbouring tile continues the drawing.
    const gx = first.tiling.cols > 1 ? gutter : 0;
    const gy = first.tiling.rows > 1 ? gutter : 0;
    return attempt({ x1: usable.x1 + gx, y1: usable.y1 + gy, x2: usable.x2 - gx, y2: usable.y2 - gy });
  };
  let result = tileAt(scale);
  let capped = false;
  while (result.tiling.tiles.length > SHEET_CAP) {
    capped = true;
    scale = model.kind === 'physical' ? physicalScale(model, ladderDenominatorAbove(Math.round(model.mmPerUnit / scale))) : scale * LOGICAL_SHRINK;
    result = tileAt(scale);
  }
  return { fitScale, usable, scale, tiling: result.tiling, tileArea: result.area, capped };
}
