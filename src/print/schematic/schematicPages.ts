// The schematic's printed pages: one page of a drawing fitted to the sheet (the current view, a
// zone), and the sheets of a plan (overview and tiles), each a vector page of the PDF.
import { translate } from '../../i18n';
import type { CaptureWindow, Connection, Device, TitleBlock } from '../../project/records';
import type { ZoneFilter, ZoneRecord } from '../../project/zones';
import { LABEL_FONT_SIZE } from '../../routing/constants';
import { exactCableLayout } from '../../routing/exactCableLayout';
import { layoutCables } from '../../routing/layoutJob';
import type { PrintPageDescriptor } from '../descriptors';
import { drawPdfLegendStrip } from '../pdf/legendStrip';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { normalizeCartiglioVariant, sheetGeometry, type Rect as MmRect } from '../sheet/geometry';
import { withLegendStrip } from '../sheet/legendStrip';
import { continuationMarkers, type CableRoute, type ContinuationMarker } from '../tiling/continuationMarkers';
import { keyPlanTileAt } from '../tiling/planPrintSheets';
import { boxHeight, boxWidth, growBox, type PlanOptions, type PrintSheet } from '../tiling/types';
import { drawingBounds, signalTypesInUse, type OffPageReference } from './drawings';
import { DEVICE_LABEL_UNITS, drawSchematicPdf, type SchematicStyle } from './drawSchematicPdf';
import { drawContinuationLines, drawContinuationMarkers, drawOverviewTiles, drawSheetInfoStrip, sheetFooterText } from './planSheetPdf';
import type { LaidOutDrawing } from './printLayout';
import { routingScene } from './printLayout';

export const PREVIEW_ROUTING_LIMIT = 80;
export const BODY_INSET_MM = 8;
export const BODY_BOTTOM_GAP_MM = 3;

export interface SchematicInputs {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zones: ReadonlyArray<ZoneRecord>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  captureWindows: ReadonlyArray<CaptureWindow>;
  currentZoneFilter: ZoneFilter;
  portTypes: ReadonlyMap<string, { label?: string; color?: string }>;
  logoSrc: string | null;
  customerLogoSrc: string | null;
}

export const projectTitle = (inputs: Pick<SchematicInputs, 'titleBlock'>) => (inputs.titleBlock?.projectName ?? '').trim() || 'System Schematic';

export function schematicStyle(inputs: SchematicInputs): SchematicStyle {
  const tb = inputs.titleBlock ?? {};
  return {
    signalColor: (type) => (type ? (inputs.portTypes.get(type)?.color ?? '#64748b') : '#64748b'),
    labelScale: typeof tb.schematicLabelScale === 'number' && tb.schematicLabelScale > 0 ? tb.schematicLabelScale : 1,
    cableTextScale: typeof tb.cableTextScale === 'number' && tb.cableTextScale > 0 ? tb.cableTextScale : 1,
    monochrome: tb.schematicPrintMonochromeDevices === true,
  };
}

/** The height in drawing units of the reference text: the smaller of device labels and cable codes. */
export const schematicReferenceTextSize = (style: Pick<SchematicStyle, 'labelScale' | 'cableTextScale'>) => Math.min(DEVICE_LABEL_UNITS * style.labelScale, LABEL_FONT_SIZE * style.cableTextScale);
export const minScaleForText = (minTextMm: number, style: Pick<SchematicStyle, 'labelScale' | 'cableTextScale'>) => minTextMm / schematicReferenceTextSize(style);

function legendEntries(inputs: SchematicInputs, types: ReadonlyArray<string>) {
  return types.map((id) => ({ id, label: inputs.portTypes.get(id)?.label ?? id, color: inputs.portTypes.get(id)?.color ?? '#64748b' }));
}

/** Routes every drawing: at once for a preview (small drawings only), else with the exact layout. */
export async function routeDrawings(drawings: LaidOutDrawing[], { onProgress, shouldCancel }: { onProgress?: (routed: number, total: number) => void; shouldCancel?: () => boolean } = {}): Promise<void> {
  const total = drawings.reduce((sum, d) => sum + d.connections.length, 0);
  let before = 0;
  for (const drawing of drawings) {
    if (drawing.routes) {
      before += drawing.connections.length;
      continue;
    }
    const { placed, resolveType } = routingScene(drawing.devices);
    drawing.routes = await exactCableLayout(placed, drawing.connections, { resolveType, shouldCancel, onProgress: ({ routed }) => onProgress?.(before + routed, total) });
    before += drawing.connections.length;
  }
}

/** Routes at once the drawings small enough for a preview; returns whether any was left unrouted. */
export function routeForPreview(drawings: LaidOutDrawing[]): boolean {
  let estimated = false;
  for (const drawing of drawings) {
    if (drawing.routes) continue;
    if (drawing.connections.length > PREVIEW_ROUTING_LIMIT) {
      estimated = true;
      continue;
    }
    const { placed, resolveType } = routingScene(drawing.devices);
    drawing.routes = layoutCables(placed, drawing.connections, resolveType);
  }
  return estimated;
}

/** The route polylines of a drawing as the continuation markers read them. */
export function cableRoutes(drawing: LaidOutDrawing): CableRoute[] {
  return (drawing.routes ?? []).flatMap((r) => [
    { connectionId: r.connection.id, code: r.connection.code ?? null, branchId: null, fromDeviceId: r.connection.fromDeviceId, toDeviceId: r.connection.toDeviceId, points: r.points },
    ...r.extraPaths.map((b) => ({ connectionId: r.connection.id, code: r.connection.code ?? null, branchId: b.branchId, fromDeviceId: r.connection.fromDeviceId, toDeviceId: b.deviceId, points: b.points })),
  ]);
}

export interface SinglePageRequest {
  id: string;
  kind: string;
  key?: string;
  drawing: LaidOutDrawing;
  title: string;
  zoneLabel: string | null;
  references?: ReadonlyArray<OffPageReference>;
  /** Fixed bounds (a print area's rectangle). */
  bounds?: { minX: number; minY: number; maxX: number; maxY: number } | null;
}

/** One schematic drawing fitted to an A3 landscape sheet with its frame, title block and legend. */
export function schematicSinglePage(inputs: SchematicInputs, request: SinglePageRequest): PrintPageDescriptor {
  const style = schematicStyle(inputs);
  return {
    id: request.id,
    kind: request.kind,
    key: request.key,
    paper: 'A3',
    orientation: 'landscape',
    drawVector: (pdf, pageInfo) => {
      const base = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: normalizeCartiglioVariant(inputs.titleBlock?.cartiglioVariant) });
      const geometry = withLegendStrip(base, legendEntries(inputs, signalTypesInUse(request.drawing.connections)));
      drawPdfSheetFrame(pdf, { geometry, title: request.title, titleBlock: inputs.titleBlock, zoneLabel: request.zoneLabel, pageInfo, logoSrc: inputs.logoSrc });
      const frame = geometry.frame;
      const body: MmRect = { x1: frame.x1 + BODY_INSET_MM, y1: frame.y1 + BODY_INSET_MM, x2: frame.x2 - BODY_INSET_MM, y2: geometry.drawingArea.y2 - BODY_BOTTOM_GAP_MM };
      const bounds = request.bounds ?? drawingBounds(request.drawing, style.cableTextScale);
      if (bounds && boxWidth(bounds) > 0 && boxHeight(bounds) > 0) {
        const scale = Math.min((body.x2 - body.x1) / boxWidth(bounds), (body.y2 - body.y1) / boxHeight(bounds));
        const w = boxWidth(bounds) * scale;
        const h = boxHeight(bounds) * scale;
        const x1 = body.x1 + (body.x2 - body.x1 - w) / 2;
        const y1 = body.y1 + (body.y2 - body.y1 - h) / 2;
        drawSchematicPdf(pdf, { drawing: request.drawing, viewport: bounds, rect: { x1, y1, x2: x1 + w, y2: y1 + h }, scale, style, references: request.references });
      }
      drawPdfLegendStrip(pdf, geometry);
    },
  };
}

/** What every sheet of a plan draws from: the laid-out drawings and the markers of each tile. */
export interface PlanContext {
  inputs: SchematicInputs;
  drawings: ReadonlyMap<string, LaidOutDrawing>;
  sheets: ReadonlyArray<PrintSheet>;
  markers: ReadonlyMap<string, ContinuationMarker[]>;
}

export function schematicPlanContext(inputs: SchematicInputs, drawings: ReadonlyArray<LaidOutDrawing>, sheets: ReadonlyArray<PrintSheet>): PlanContext {
  const byKey = new Map(drawings.map((d) => [d.key, d]));
  const markers = new Map<string, ContinuationMarker[]>();
  const regions = new Map<string, PrintSheet[]>();
  for (const s of sheets) regions.set(s.regionKey, [...(regions.get(s.regionKey) ?? []), s]);
  for (const members of regions.values()) {
    const drawing = byKey.get(members[0].drawingKey ?? '');
    if (!drawing) continue;
    for (const [id, list] of continuationMarkers(members, cableRoutes(drawing))) markers.set(id, list);
  }
  return { inputs, drawings: byKey, sheets, markers };
}

export function schematicPlanSheetPage(context: PlanContext, sheet: PrintSheet, { pageNumber, pageTotal }: { pageNumber: number; pageTotal: number }): PrintPageDescriptor {
  const { inputs } = context;
  const style = schematicStyle(inputs);
  return {
    id: `plan-${sheet.id}`,
    kind: 'planSheet',
    key: sheet.id,
    paper: sheet.paper,
    orientation: sheet.orientation,
    drawVector: (pdf) => {
      const zoneLabel = sheet.regionKind === 'printArea' ? sheet.regionTitle : sheet.zoneLabel;
      const pageInfo = { current: pageNumber, total: pageTotal };
      drawPdfSheetFrame(pdf, { geometry: sheet.geometry, title: sheet.title, titleBlock: inputs.titleBlock, zoneLabel, pageInfo, logoSrc: inputs.logoSrc, footerText: sheetFooterText(sheet, pageNumber, pageTotal) });
      const drawing = context.drawings.get(sheet.drawingKey ?? '');
      if (drawing) drawSchematicPdf(pdf, { drawing, viewport: sheet.viewport, rect: sheet.drawingRect, scale: sheet.scale, style });
      if (sheet.kind === 'overview') drawOverviewTiles(pdf, sheet);
      const keyPlanBox = drawSheetInfoStrip(pdf, sheet, pageNumber, pageTotal);
      if (sheet.kind === 'detail') {
        const texts = drawContinuationLines(pdf, sheet, keyPlanBox);
        const details = context.sheets.filter((s) => s.regionKey === sheet.regionKey && s.kind === 'detail');
        const devices = drawing?.devices ?? [];
        const view = (b: { minX: number; minY: number; maxX: number; maxY: number }) => ({
          x1: sheet.drawingRect.x1 + (b.minX - sheet.viewport.minX) * sheet.scale,
          y1: sheet.drawingRect.y1 + (b.minY - sheet.viewport.minY) * sheet.scale,
          x2: sheet.drawingRect.x1 + (b.maxX - sheet.viewport.minX) * sheet.scale,
          y2: sheet.drawingRect.y1 + (b.maxY - sheet.viewport.minY) * sheet.scale,
        });
        const corner = keyPlanBox ? [keyPlanBox] : [];
        const obstacles = [...texts, ...corner, ...devices.map((d) => view(growBox(d.rect, 2 / sheet.scale)))];
        drawContinuationMarkers(pdf, sheet, context.markers.get(sheet.id) ?? [], {
          obstacles,
          keepClear: [...texts, ...corner],
          farLabel: (marker) => {
            const far = devices.find((d) => d.device.id === marker.farDeviceId);
            if (!far) return null;
            const centre = { x: (far.rect.minX + far.rect.maxX) / 2, y: (far.rect.minY + far.rect.maxY) / 2 };
            const tile = keyPlanTileAt(details, centre.x, centre.y);
            if (tile && tile.id === sheet.id) return null;
            return far.device.label?.trim() || far.device.uniqueCode || null;
          },
        });
      }
      drawPdfLegendStrip(pdf, sheet.geometry);
    },
  };
}

export interface SchematicPlanSettings {
  mode: 'automatic' | 'zones' | 'printAreas' | 'grid' | 'onePage';
  paper: 'A4' | 'A3' | 'A2' | 'A1' | 'A0';
  orientation: 'landscape' | 'portrait' | 'auto';
  readable: boolean;
  minTextMm: number;
  overview: 'auto' | 'always' | 'never';
  coverIndex: boolean;
  useCurrentFilter: boolean;
  printAreaIds: string[] | null;
  zoneKeys?: string[] | null;
}

export const DEFAULT_PLAN_SETTINGS: SchematicPlanSettings = Object.freeze({
  mode: 'automatic',
  paper: 'A3',
  orientation: 'landscape',
  readable: true,
  minTextMm: 2,
  overview: 'auto',
  coverIndex: true,
  useCurrentFilter: false,
  printAreaIds: null,
}) as SchematicPlanSettings;

/** The largest half side of any device box, plus a margin: how far tiles overlap. */
export function deviceOverlap(drawings: ReadonlyArray<LaidOutDrawing>): number {
  let half = 0;
  for (const d of drawings) for (const p of d.devices) half = Math.max(half, boxWidth(p.rect) / 2, boxHeight(p.rect) / 2);
  return half + 20;
}

export function schematicPlanOptions(inputs: SchematicInputs, settings: Pick<SchematicPlanSettings, 'mode' | 'paper' | 'orientation' | 'readable' | 'minTextMm' | 'overview'>, laidOut: ReadonlyArray<LaidOutDrawing>): PlanOptions {
  const style = schematicStyle(inputs);
  return {
    paper: settings.paper,
    orientation: settings.orientation,
    cartiglioVariant: normalizeCartiglioVariant(inputs.titleBlock?.cartiglioVariant),
    fit: settings.mode === 'onePage' || !settings.readable ? 'one-page' : 'readable',
    minScale: minScaleForText(settings.minTextMm, style),
    overlap: deviceOverlap(laidOut),
    overview: settings.overview ?? 'auto',
    scaleModel: { kind: 'logical', refTextUnits: schematicReferenceTextSize(style) },
    portTypes: inputs.portTypes,
  };
}

