// The floor-plan record and the vector entities it carries, in drawing units (x right, y down).
import { randomBase36 } from '../../../project/ids';

export type DrawingSourceType = 'image' | 'pdf' | 'svg' | 'dxf' | 'dwg';
export type DrawingUnit = 'mm' | 'cm' | 'm' | 'in' | 'ft';
export const CALIBRATION_UNITS: readonly DrawingUnit[] = ['mm', 'cm', 'm', 'in', 'ft'];

export interface Point {
  x: number;
  y: number;
}
export interface Bounds {
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
}

interface EntityBase {
  layer: string;
}
export interface LineEntity extends EntityBase {
  kind: 'line';
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}
export interface PolylineEntity extends EntityBase {
  kind: 'polyline';
  points: Point[];
  closed: boolean;
}
export interface CircleEntity extends EntityBase {
  kind: 'circle';
  cx: number;
  cy: number;
  r: number;
}
/** Angles in radians; the arc runs through increasing angles from start to end. */
export interface ArcEntity extends EntityBase {
  kind: 'arc';
  cx: number;
  cy: number;
  r: number;
  startAngle: number;
  endAngle: number;
}
/** Rotation in degrees about the insertion point. */
export interface TextEntity extends EntityBase {
  kind: 'text';
  x: number;
  y: number;
  value: string;
  height: number;
  rotation: number;
}
export type VectorEntity = LineEntity | PolylineEntity | CircleEntity | ArcEntity | TextEntity;

export interface DrawingLayer {
  name: string;
  visible: boolean;
  color: string;
  obstacle?: boolean;
  colorOverride?: string | null;
  [extra: string]: unknown;
}

export interface RasterBackground {
  dataUrl: string;
  mimeType: string;
  fileName: string;
}

export interface Calibration {
  pointA: Point;
  pointB: Point;
  realDistance: number;
  unit: DrawingUnit;
}

export interface DrawingImportProfile {
  sourceType: DrawingSourceType;
  page: number | null;
  selectedRegion: Bounds | null;
  visibleLayers: string[];
  hiddenLayers: string[];
  crop: Bounds | null;
  units: DrawingUnit;
  scale: number | null;
  visualMode: 'normal';
  opacity: number;
  monochrome: boolean;
}

export interface Drawing {
  id: string;
  name: string;
  revision: string;
  sourceType: DrawingSourceType;
  width: number;
  height: number;
  units: DrawingUnit;
  bounds: Bounds;
  crop: Bounds | null;
  calibration: Calibration | null;
  scale: number | null;
  rotation: number;
  opacity: number;
  colorByLayer: boolean;
  layers: DrawingLayer[];
  vectorEntities: VectorEntity[];
  rasterBackground: RasterBackground | null;
  rasterFileId: string | null;
  sourceFileId: string | null;
  geometryFileId: string | null;
  cadEdits: { geometryFileId: string | null; deletedEntityRanges: number[][] } | null;
  importProfile: DrawingImportProfile;
  /** Fields set by later tools (local DWG import record and the like) travel along untouched. */
  [extra: string]: unknown;
}

export const LAYER_PALETTE: readonly string[] = ['#38bdf8', '#f472b6', '#facc15', '#4ade80', '#fb923c', '#a78bfa', '#2dd4bf', '#f87171'];
export const layerColor = (index: number): string => LAYER_PALETTE[((index % LAYER_PALETTE.length) + LAYER_PALETTE.length) % LAYER_PALETTE.length];

const METRES_PER_UNIT: Readonly<Record<DrawingUnit, number>> = { mm: 0.001, cm: 0.01, m: 1, in: 0.0254, ft: 0.3048 };
export const metresPerUnit = (unit: string): number => METRES_PER_UNIT[unit as DrawingUnit] ?? 1;

export const newDrawingId = (now = Date.now()): string => `drawing-${now.toString(36)}-${randomBase36(4)}`;

export function defaultImportProfile(sourceType: DrawingSourceType): DrawingImportProfile {
  return {
    sourceType,
    page: null,
    selectedRegion: null,
    visibleLayers: [],
    hiddenLayers: [],
    crop: null,
    units: 'mm',
    scale: null,
    visualMode: 'normal',
    opacity: 1,
    monochrome: false,
  };
}

export function createDrawing(
  sourceType: DrawingSourceType,
  width: number,
  height: number,
  rasterBackground: RasterBackground | null,
  vectorEntities: VectorEntity[] = [],
  layers: DrawingLayer[] = [],
  name = '',
): Drawing {
  return {
    id: newDrawingId(),
    name,
    revision: '',
    sourceType,
    width,
    height,
    units: 'mm',
    bounds: { minX: 0, minY: 0, maxX: width, maxY: height },
    crop: null,
    calibration: null,
    scale: null,
    rotation: 0,
    opacity: 1,
    colorByLayer: false,
    layers,
    vectorEntities,
    rasterBackground,
    rasterFileId: null,
    sourceFileId: null,
    geometryFileId: null,
    cadEdits: null,
    importProfile: defaultImportProfile(sourceType),
  };
}

const finiteOr = (value: unknown, fallback: number) => (typeof value === 'number' && Number.isFinite(value) ? value : fallback);
const textOr = (value: unknown, fallback: string) => (typeof value === 'string' ? value : fallback);
const SOURCE_TYPES: readonly DrawingSourceType[] = ['image', 'pdf', 'svg', 'dxf', 'dwg'];

/** A stored drawing record read for display: records from older files or peers may lack fields. */
export function asDrawing(record: { id: string; [key: string]: unknown }): Drawing {
  const sourceType = SOURCE_TYPES.includes(record.sourceType as DrawingSourceType) ? (record.sourceType as DrawingSourceType) : 'image';
  const width = finiteOr(record.width, 100);
  const height = finiteOr(record.height, 100);
  const base = createDrawing(sourceType, width, height, null);
  const layers = Array.isArray(record.layers)
    ? (record.layers as Array<Partial<DrawingLayer>>).map((l, i) => ({ ...l, name: textOr(l.name, '0'), visible: l.visible !== false, color: textOr(l.color, layerColor(i)) }))
    : [];
  const raster = record.rasterBackground as Partial<RasterBackground> | null | undefined;
  return {
    ...base,
    ...record,
    id: record.id,
    name: textOr(record.name, ''),
    revision: textOr(record.revision, ''),
    sourceType,
    width,
    height,
    rotation: finiteOr(record.rotation, 0),
    opacity: finiteOr(record.opacity, 1),
    colorByLayer: record.colorByLayer === true,
    layers,
    vectorEntities: Array.isArray(record.vectorEntities) ? (record.vectorEntities as VectorEntity[]) : [],
    rasterBackground: raster && typeof raster.dataUrl === 'string' ? { dataUrl: raster.dataUrl, mimeType: textOr(raster.mimeType, ''), fileName: textOr(raster.fileName, '') } : null,
    rasterFileId: typeof record.rasterFileId === 'string' ? record.rasterFileId : null,
    sourceFileId: typeof record.sourceFileId === 'string' ? record.sourceFileId : null,
    geometryFileId: typeof record.geometryFileId === 'string' ? record.geometryFileId : null,
    crop: (record.crop as Bounds | null | undefined) ?? null,
  };
}
