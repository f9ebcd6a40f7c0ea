// Messages between the drawing canvas and its render worker. Entities travel packed (flat arrays,
// buffers transferred): posting half a million entity objects would block the page for seconds.
import type { PackedEntities } from '../drawing/packedEntities';
import type { Bounds } from '../drawing/model';
import type { AreaMode, LayerVisibility } from './entityHits';

export interface RenderLayer {
  name: string;
  visible: boolean;
  color: string;
}

export interface RenderRequest {
  type: 'render';
  requestId: number;
  generation: number;
  minX: number;
  minY: number;
  maxX: number;
  maxY: number;
  scale: number;
  canvasWidthPx: number;
  canvasHeightPx: number;
  layers: RenderLayer[];
  colorByLayer: boolean;
  defaultStrokeColor: string;
}

export type ToRenderWorker =
  | { type: 'init'; entities: PackedEntities; nativeWidth: number; nativeHeight: number }
  | { type: 'setDeletedMask'; deletedIndices: number[] }
  | { type: 'setSelection'; selectedIndices: number[] }
  | RenderRequest
  | { type: 'hitTest'; requestId: number; x: number; y: number; tolerance: number; visibleLayers: LayerVisibility }
  | { type: 'areaSelect'; requestId: number; boundsNative: Bounds; mode: AreaMode; visibleLayers: LayerVisibility };

export type CancelStage = 'after-query' | 'after-group' | 'mid-draw' | 'after-draw';

export interface RenderTimings {
  queryMs: number;
  groupingMs: number;
  drawCallsMs: number;
  clearMs: number;
  totalMs: number;
}

export interface RenderedAnswer<Bitmap = ImageBitmap> {
  type: 'rendered';
  requestId: number;
  generation: number;
  imageBitmap: Bitmap;
  entityCount: number;
  region: Bounds;
  scale: number;
  canvasWidthPx: number;
  canvasHeightPx: number;
  timings: RenderTimings;
  pendingLatestAgeMs: number;
}

export interface HitTestAnswer {
  type: 'hitTestResult';
  requestId: number;
  hit: boolean;
  layer?: string;
  entityKind?: string;
  distance?: number;
  entityIndex?: number;
}

export interface AreaSelectAnswer {
  type: 'areaSelectResult';
  requestId: number;
  entityIndices: number[];
  mode: AreaMode;
}

export type FromRenderWorker<Bitmap = ImageBitmap> =
  | { type: 'ready' }
  | RenderedAnswer<Bitmap>
  | {
      type: 'cancelled';
      requestId: number;
      stage: CancelStage;
      drawn: number | null;
      total: number | null;
      wastedMs: number;
      cancellationLatencyMs: number;
    }
  | HitTestAnswer
  | AreaSelectAnswer;
