// The inputs and outputs of print planning: regions of a drawing in drawing units, and the sheets
// that print them, with their placement on paper in millimetres.
import type { Paper } from '../../project/records';
import type { CartiglioVariant, Orientation, Rect as MmRect, SheetGeometry } from '../sheet/geometry';
import type { ScaleModel } from './scaleLadder';

/** A rectangle in drawing units. */
export interface Box {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

export type RegionKind = 'zone' | 'full' | 'printArea';
export type OverviewMode = 'auto' | 'always' | 'never';
export type FitMode = 'readable' | 'one-page';

export interface PlanScaling {
  fit?: FitMode;
  minScale?: number;
  overlap?: number;
  overview?: OverviewMode;
  scaleModel?: ScaleModel;
}

export interface PrintRegion {
  key: string;
  title: string;
  kind: RegionKind;
  drawingKey?: string;
  zoneLabel?: string | null;
  bounds: Box | null;
  /** Small rectangles where content lies; tiles over none of them are dropped. */
  occupancy?: ReadonlyArray<Box>;
  /** Rectangles that cuts should not cross (devices). */
  avoid?: ReadonlyArray<Box>;
  /** Room (mm) kept free inside the tile area for continuation tags. */
  tagGutterMm?: number;
  legendTypes?: ReadonlyArray<string>;
  prefs?: { paper?: Paper | null; orientation?: Orientation | null };
  scaling?: PlanScaling;
}

export type OrientationChoice = Orientation | 'auto';

export interface PlanOptions extends PlanScaling {
  paper?: Paper;
  orientation?: OrientationChoice;
  cartiglioVariant?: CartiglioVariant;
  /** Signal type id → label and colour, for the legend strip. */
  portTypes?: ReadonlyMap<string, { label?: string; name?: string; color?: string }>;
  idPrefix?: string;
}

export interface KeyPlanTile {
  rect: Box;
  id: string;
  name: string;
  col: number;
  row: number;
}

export interface KeyPlan {
  extent: Box;
  cuts: { xs: number[]; ys: number[] };
  tiles: KeyPlanTile[];
}

export type SheetKind = 'single' | 'overview' | 'detail';

export interface Neighbours {
  left: string | null;
  right: string | null;
  up: string | null;
  down: string | null;
}

export interface PrintSheet {
  id: string;
  number: number;
  total: number;
  regionKey: string;
  regionTitle: string;
  regionKind: RegionKind;
  zoneLabel: string | null;
  drawingKey: string | null;
  paper: Paper;
  orientation: Orientation;
  geometry: SheetGeometry;
  kind: SheetKind;
  title: string;
  viewport: Box;
  owned: Box | null;
  drawingRect: MmRect;
  scale: number;
  scaleLabel: string;
  denominator: number | null;
  textMm: number | null;
  tile: { col: number; row: number; cols: number; rows: number; name: string; overlap: number } | null;
  keyPlan: KeyPlan | null;
  neighbors: Neighbours | null;
}

export type PlanWarningCode = 'empty-region' | 'tile-cap' | 'device-cut' | 'below-readable';

export interface PlanWarning {
  code: PlanWarningCode;
  regionKey: string;
  message: string;
  count?: number;
}

export interface PrintPlan {
  sheets: PrintSheet[];
  warnings: PlanWarning[];
}

export const boxWidth = (b: Box) => b.maxX - b.minX;
export const boxHeight = (b: Box) => b.maxY - b.minY;
export const growBox = (b: Box, d: number): Box => ({ minX: b.minX - d, minY: b.minY - d, maxX: b.maxX + d, maxY: b.maxY + d });
export const boxesOverlap = (a: Box, b: Box) => a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
export const boxContainsPoint = (b: Box, x: number, y: number) => x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY;

export function unionBoxes(boxes: Iterable<Box>): Box | null {
  let out: Box | null = null;
  for (const b of boxes) {
    out = out ? { minX: Math.min(out.minX, b.minX), minY: Math.min(out.minY, b.minY), maxX: Math.max(out.maxX, b.maxX), maxY: Math.max(out.maxY, b.maxY) } : { ...b };
  }
  return out;
}
