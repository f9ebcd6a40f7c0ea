// The schematic's printed pages: one page of a drawing fitted to the sheet (the current view, a
// zone, a print area), and the sheets of a plan (overview and tiles). Each page mounts its zone
// sheet and draws it as vectors inside the frame, title block and legend the PDF draws itself.
import { translate } from '../../i18n';
import { exactCableLayout } from '../../routing/exactCableLayout';
import { layoutCables } from '../../routing/layoutJob';
import type { PrintPageDescriptor } from '../descriptors';
import { drawVectorLayers } from '../engine/captureSheet';
import { drawText, mmToPt, type PdfDoc, type Rgb } from '../pdf/pdfDoc';
import { drawPdfLegendStrip } from '../pdf/legendStrip';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { normalizeCartiglioVariant, sheetGeometry, type Rect as MmRect } from '../sheet/geometry';
import { withLegendStrip } from '../sheet/legendStrip';
import { continuationMarkers, type CableRoute, type ContinuationMarker } from '../tiling/continuationMarkers';
import { keyPlanTileAt } from '../tiling/planPrintSheets';
import { boxWidth, boxHeight, growBox, type Box, type PlanOptions, type PrintSheet } from '../tiling/types';
import { signalTypesInUse, type OffPageReference } from './drawings';
import { drawContinuationLines, drawContinuationMarkers, drawOverviewTiles, drawSheetInfoStrip, sheetFooterText } from './planSheetPdf';
import type { LaidOutDrawing } from './printLayout';
import { routingScene } from './printLayout';
import { planSheetContent } from './planSheetContent';
import { SchematicPlanSheet, SchematicPrintSheet } from './SchematicPrintSheet';
import { sheetLabelObstacles } from '../../components/Canvas/sheets/sheetLabels';
import { BODY_BOTTOM_GAP_MM, BODY_INSET_MM, legendEntries, minScaleForText, schematicReferenceTextSize, schematicStyle, type SchematicInputs } from './schematicStyle';

export { projectTitle, schematicStyle, type SchematicInputs } from './schematicStyle';

export const PREVIEW_ROUTING_LIMIT = 80;
const EMPTY_GREY: Rgb = [100, 116, 139];

/**
 * The mounted page's zone sheet drawn as vectors into a rectangle of the PDF page and clipped to
 * it; a sheet with nothing to draw prints its message there instead.
 */
export async function drawMountedSchematic(pdf: PdfDoc, mounted: HTMLElement | undefined, rect: MmRect): Promise<void> {
  if (!mounted) throw new Error(translate('Il foglio dello schema non è stato montato per la stampa'));
  const svg = mounted.querySelector<SVGSVGElement>('svg[data-role="zone-sheet"]');
  if (!svg) {
    const empty = mounted.querySelector('[data-role="zone-sheet-empty"]')?.textContent ?? '';
    if (empty) drawText(pdf, empty, (rect.x1 + rect.x2) / 2, (rect.y1 + rect.y2) / 2, { sizePt: mmToPt(4), color: EMPTY_GREY, align: 'center', baseline: 'middle' });
    return;
  }
  pdf.saveGraphicsState();
  pdf.rect(rect.x1, rect.y1, rect.x2 - rect.x1, rect.y2 - rect.y1, null);
  pdf.clip();
  pdf.discardPath();
  await drawVectorLayers(pdf, [{ svg, box: { x: rect.x1, y: rect.y1, w: rect.x2 - rect.x1, h: rect.y2 - rect.y1 } }]);
  pdf.restoreGraphicsState();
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
  return {
    id: request.id,
    kind: request.kind,
    key: request.key,
    paper: 'A3',
    orientation: 'landscape',
    needsMountForVector: true,
    render: () => <SchematicPrintSheet inputs={inputs} drawing={request.drawing} title={request.title} zoneLabel={request.zoneLabel} pageInfo={null} references={request.references} bounds={request.bounds} />,
    drawVector: async (pdf, pageInfo, mounted) => {
      const base = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: normalizeCartiglioVariant(inputs.titleBlock?.cartiglioVariant) });
      const geometry = withLegendStrip(base, legendEntries(inputs, signalTypesInUse(request.drawing.connections)));
      drawPdfSheetFrame(pdf, { geometry, title: request.title, titleBlock: inputs.titleBlock, zoneLabel: request.zoneLabel, pageInfo, logoSrc: inputs.logoSrc });
      const frame = geometry.frame;
      const body: MmRect = { x1: frame.x1 + BODY_INSET_MM, y1: frame.y1 + BODY_INSET_MM, x2: frame.x2 - BODY_INSET_MM, y2: geometry.drawingArea.y2 - BODY_BOTTOM_GAP_MM };
      await drawMountedSchematic(pdf, mounted, body);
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
  const drawing = context.drawings.get(sheet.drawingKey ?? '') ?? null;
  return {
    id: `plan-${sheet.id}`,
    kind: 'planSheet',
    key: sheet.id,
    paper: sheet.paper,
    orientation: sheet.orientation,
    needsMountForVector: true,
    render: () => <SchematicPlanSheet inputs={inputs} drawing={drawing} sheet={sheet} />,
    drawVector: async (pdf, _page, mounted) => {
      const zoneLabel = sheet.regionKind === 'printArea' ? sheet.regionTitle : sheet.zoneLabel;
      const pageInfo = { current: pageNumber, total: pageTotal };
      drawPdfSheetFrame(pdf, { geometry: sheet.geometry, title: sheet.title, titleBlock: inputs.titleBlock, zoneLabel, pageInfo, logoSrc: inputs.logoSrc, footerText: sheetFooterText(sheet, pageNumber, pageTotal) });
      if (drawing) await drawMountedSchematic(pdf, mounted, sheet.drawingRect);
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
        // Markers keep off the cable runs this tile draws and their code labels.
        const content = drawing ? planSheetContent(drawing, sheet, schematicStyle(inputs).cableTextScale) : null;
        const runs = content ? sheetLabelObstacles(content.cableClipRects ?? [content.bounds], content.renders, content.extraLabels ?? [], schematicStyle(inputs).cableTextScale) : [];
        const obstacles = [...texts, ...corner, ...devices.map((d) => view(growBox(d.rect, 2 / sheet.scale))), ...runs.map((r) => view({ minX: r.x, minY: r.y, maxX: r.x + r.width, maxY: r.y + r.height }))];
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

