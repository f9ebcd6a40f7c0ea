// The printed pages of the floor plans. Without a plan: one page per drawing and per traced zone,
// each on A3 landscape (the content turned a quarter when that fits clearly better), the zone
// pages optionally followed by their device tables, and a cover and an index in front when there
// is more than one page. With a multi-sheet plan: the planned sheets, each with its footer band.
import type { LayoutZone } from '../../../project/catalogue/stores';
import type { TitleBlock } from '../../../project/records';
import { devicesOfZoneRow, zoneDisplayWithFloor, type FloorRecord, type ZoneRecord } from '../../../project/zones';
import { drawPdfCoverPage } from '../../../print/coverIndex/pdfCover';
import { drawPdfIndexPage } from '../../../print/coverIndex/pdfIndex';
import { assembleCoverAndIndex } from '../../../print/coverIndex/assembleCoverAndIndex';
import { indexPageCount, splitIndexEntries } from '../../../print/coverIndex/indexPages';
import type { PrintPageDescriptor } from '../../../print/descriptors';
import { planDeviceLayoutSheets, type DeviceLayoutPlan, type DeviceLayoutPlanSettings } from '../../../print/deviceLayout/planDeviceLayoutSheets';
import { zoneTablePages, zoneTableRow } from '../../../print/deviceLayout/zoneTables';
import { drawSheetFooterBand } from '../../../print/schematic/planSheetPdf';
import { chooseOrientation } from '../../../print/sheet/fit';
import { normalizeCartiglioVariant, rectHeight, rectWidth, sheetGeometry, type SheetGeometry } from '../../../print/sheet/geometry';
import type { PrintSheet } from '../../../print/tiling/types';
import { resolveViewTypography } from '../../Typography/viewTypography';
import { mmPerDrawingUnit } from '../cad/cadItems';
import type { Bounds, Drawing } from '../drawing/model';
import { deletedEntitySet } from '../entities/entityDeletion';
import { DeviceLayoutPrintSheet } from './DeviceLayoutPrintSheet';
import { drawingTurn, inverseTurn, turnBounds, turnPoint, type Turn } from './planTurn';
import { boundsOfPoints, drawingPrintBounds, tracedPoints, type PrimaryBounds } from './printBounds';
import { planScene, WHOLE_DRAWING, type PlanSources } from './printScene';

export const SECTION_TITLE = 'Device Layout';
const ORIENTATION_HYSTERESIS = 0.03;

export interface DeviceLayoutPrintInput {
  drawings: ReadonlyArray<Drawing>;
  sources: PlanSources;
  projectZones: ReadonlyArray<ZoneRecord>;
  projectFloors: ReadonlyArray<FloorRecord>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logoSrc?: string | null;
  customerLogoSrc?: string | null;
  plan?: DeviceLayoutPlanSettings | null;
  /** Main content of the drawings printed by it, where their geometry is known. */
  primaryBounds?: PrimaryBounds;
}

export interface DeviceLayoutPrintResult {
  descriptors: PrintPageDescriptor[];
  plan: DeviceLayoutPlan | null;
}

/** The project zone a traced zone is linked to, by id or else by name. */
export function linkedProjectZone(zone: Pick<LayoutZone, 'zone'>, zones: ReadonlyArray<ZoneRecord>): ZoneRecord | null {
  const key = typeof zone.zone === 'string' ? zone.zone.trim() : '';
  if (key === '') return null;
  return zones.find((z) => z.id === key) ?? zones.find((z) => z.name === key) ?? null;
}

const projectZoneDisplay = (zone: ZoneRecord, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>) =>
  zoneDisplayWithFloor({ zone: zone.name, zoneId: zone.id } as Parameters<typeof zoneDisplayWithFloor>[0], zones, floors);

/** The page's name and zone label: the zone's name, with its project zone's display name when that differs. */
export function zonePageLabel(zone: LayoutZone, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>): { label: string; zoneLabel: string | null } {
  const linked = linkedProjectZone(zone, zones);
  const display = linked ? projectZoneDisplay(linked, zones, floors) : null;
  if (!display || display === zone.name) return { label: zone.name, zoneLabel: null };
  return { label: `${zone.name} — ${display}`, zoneLabel: display };
}

const textScaleOf = (titleBlock: DeviceLayoutPrintInput['titleBlock']) => {
  const value = (titleBlock as { deviceDrawingTextScale?: unknown } | null | undefined)?.deviceDrawingTextScale;
  return typeof value === 'number' && value > 0 ? value : 1;
};

/** Calibrated content prints at its real size when that fits, else as large as fits; the rest fills the sheet. */
export function singlePageLayout(bounds: Bounds, mmPerUnit: number | null, safe: { x1: number; y1: number; x2: number; y2: number }) {
  const unit = mmPerUnit ?? 1;
  const content = { x1: 0, y1: 0, x2: (bounds.maxX - bounds.minX) * unit, y2: (bounds.maxY - bounds.minY) * unit };
  const choice = chooseOrientation({ contentBounds: content, landscapeRect: safe, portraitRect: safe, defaultOrientation: 'landscape', orientationMode: 'landscape', hysteresis: ORIENTATION_HYSTERESIS });
  const factor = mmPerUnit !== null ? Math.min(1, choice.scale) : choice.scale;
  const w = rectWidth(content) * factor;
  const h = rectHeight(content) * factor;
  const rotation = choice.rotation;
  return rotation === 90 ? { widthMm: h, heightMm: w, rotation } : { widthMm: w, heightMm: h, rotation };
}

interface Body {
  label: string;
  page: PrintPageDescriptor | ((pageNumber: number, total: number) => PrintPageDescriptor);
  indexed: boolean;
}

export function deviceLayoutPrintPages(input: DeviceLayoutPrintInput): DeviceLayoutPrintResult {
  if (input.plan) return planPages(input, input.plan);
  const { drawings, sources, projectZones, projectFloors, titleBlock } = input;
  if (drawings.length === 0 && sources.zones.length === 0) return { descriptors: [], plan: null };
  const geometry = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: 'compact' });
  const safe = geometry.innerDrawingFrame;
  const textScale = textScaleOf(titleBlock) * (resolveViewTypography(titleBlock, 'deviceLayout').deviceLabel?.scale ?? 1);
  const showTables = (titleBlock as { deviceLayoutPrintShowEquipmentTable?: unknown } | null)?.deviceLayoutPrintShowEquipmentTable === true;
  const byId = new Map(drawings.map((d) => [d.id, d]));
  const bodies: Body[] = [];

  const sheet = (id: string, kind: string, key: string, drawing: Drawing, title: string, zoneLabel: string | null, frame: Bounds | null, sizing: Bounds, scene: ReturnType<typeof planScene>) => {
    // The page is chosen for the plan as it shows on screen, turned by its own rotation.
    const size = singlePageLayout(turnBounds(drawingTurn(drawing), sizing), mmPerDrawingUnit(drawing), safe);
    const deleted = deletedEntitySet(drawing);
    return (pageNumber: number, total: number): PrintPageDescriptor => ({
      id,
      kind,
      key,
      paper: 'A3',
      orientation: 'landscape',
      render: () => (
        <DeviceLayoutPrintSheet
          drawing={drawing}
          scene={scene}
          deletedEntities={deleted}
          frame={frame}
          {...size}
          geometry={geometry}
          title={title}
          zoneLabel={zoneLabel}
          pageInfo={{ current: pageNumber, total }}
          textScale={textScale}
        />
      ),
    });
  };

  for (const drawing of drawings) {
    const { bounds, fixed } = drawingPrintBounds(drawing, sources.floors, input.primaryBounds);
    const scene = planScene(drawing, sources, WHOLE_DRAWING);
    bodies.push({ label: drawing.name, indexed: true, page: sheet(`drawing-${drawing.id}`, 'drawing', drawing.id, drawing, drawing.name, null, fixed ? bounds : null, bounds, scene) });
  }
  for (const zone of sources.zones) {
    const drawing = zone.drawingId ? byId.get(zone.drawingId) : undefined;
    const points = tracedPoints(zone);
    const bounds = boundsOfPoints(points);
    if (!drawing || points.length < 3 || !bounds) continue;
    const { label, zoneLabel } = zonePageLabel(zone, projectZones, projectFloors);
    const scene = planScene(drawing, sources, { zoneIds: new Set([zone.id]), floorIds: new Set(zone.floorId ? [zone.floorId] : []) });
    bodies.push({ label, indexed: true, page: sheet(`zone-${zone.id}`, 'zone', zone.id, drawing, label, zoneLabel, bounds, bounds, scene) });
    const linked = showTables ? linkedProjectZone(zone, projectZones) : null;
    if (linked) {
      const rows = devicesOfZoneRow(sources.devices as Parameters<typeof devicesOfZoneRow>[0], projectZones, linked.id).map((d) => zoneTableRow(d, projectZones, projectFloors));
      for (const table of zoneTablePages({ zoneId: zone.id, zoneName: zone.name, rows, titleBlock, logoSrc: input.logoSrc })) bodies.push({ label: table.id, indexed: false, page: table });
    }
  }
  return { descriptors: withLeadingPages(bodies, input), plan: null };
}

/** A cover and the index in front of more than one page; every page numbered in the whole. */
function withLeadingPages(bodies: ReadonlyArray<Body>, input: DeviceLayoutPrintInput): PrintPageDescriptor[] {
  const build = (leading: number) => bodies.map((b, i) => (typeof b.page === 'function' ? b.page(leading + i + 1, leading + bodies.length) : b.page));
  if (bodies.length <= 1) return build(0);
  const format = { paper: 'A3' as const, orientation: 'landscape' as const };
  const indexed = bodies.map((b, i) => ({ b, i })).filter(({ b }) => b.indexed);
  const indexPages = indexPageCount(indexed.length, input.titleBlock, format);
  const leading = 1 + indexPages;
  const total = leading + bodies.length;
  const chunks = splitIndexEntries(indexed.map(({ b, i }) => ({ label: b.label, page: leading + i + 1 })), leading + 1, indexPages);
  const { titleBlock, logoSrc, customerLogoSrc } = input;
  const cover: PrintPageDescriptor = {
    id: 'deviceLayout-cover',
    kind: 'cover',
    key: 'cover',
    ...format,
    drawVector: (pdf) => drawPdfCoverPage(pdf, { sectionTitle: SECTION_TITLE, titleBlock, logoSrc, customerLogoSrc, page: format }),
  };
  const index = chunks.map(
    (entries, n): PrintPageDescriptor => ({
      id: `deviceLayout-index-${n}`,
      kind: 'index',
      key: `index-${n}`,
      ...format,
      drawVector: (pdf) => drawPdfIndexPage(pdf, { sectionTitle: SECTION_TITLE, entries, ownPage: 2 + n, totalPages: total, page: format, titleBlock, logoSrc }),
    }),
  );
  return [cover, ...index, ...build(leading)];
}

/** The drawing shown on a plan sheet: its drawing area at the sheet's scale, about the viewport's centre. */
export function planSheetFrame(sheet: Pick<PrintSheet, 'geometry' | 'scale' | 'viewport'>): Bounds {
  const area = sheet.geometry.drawingArea;
  const w = rectWidth(area) / sheet.scale;
  const h = rectHeight(area) / sheet.scale;
  const cx = (sheet.viewport.minX + sheet.viewport.maxX) / 2;
  const cy = (sheet.viewport.minY + sheet.viewport.maxY) / 2;
  return { minX: cx - w / 2, minY: cy - h / 2, maxX: cx + w / 2, maxY: cy + h / 2 };
}

/** A traced shape's points where its drawing's turn puts them; a shape on no known drawing stays as it is. */
function turnedShape<T extends { drawingId: string | null; points?: unknown }>(shape: T, turns: ReadonlyMap<string, Turn>): T & { points: Array<{ x: number; y: number }> } {
  const turn = shape.drawingId ? turns.get(shape.drawingId) : undefined;
  const points = tracedPoints(shape);
  return { ...shape, points: turn ? points.map((p) => turnPoint(turn, p)) : points };
}

/** The sheets are planned over the drawings as they show on screen, each turned by its own rotation. */
function planPages(input: DeviceLayoutPrintInput, settings: DeviceLayoutPlanSettings): DeviceLayoutPrintResult {
  const { drawings, sources, titleBlock } = input;
  const turns = new Map(drawings.map((d) => [d.id, drawingTurn(d)]));
  const plan = planDeviceLayoutSheets(
    {
      drawings: drawings.map((d) => ({ id: d.id, name: d.name, bounds: turnBounds(turns.get(d.id)!, drawingPrintBounds(d, sources.floors, input.primaryBounds).bounds), mmPerUnit: mmPerDrawingUnit(d) })),
      floors: sources.floors.map((f) => turnedShape(f, turns)),
      zones: sources.zones.map((z) => turnedShape(z, turns)),
    },
    { ...settings, cartiglioVariant: normalizeCartiglioVariant(titleBlock?.cartiglioVariant) },
  );
  const byId = new Map(drawings.map((d) => [d.id, d]));
  const leading = settings.coverIndex && plan.sheets.length > 1 ? assembleCoverAndIndex({ sheets: plan.sheets, idPrefix: 'dl-plan', sectionTitle: SECTION_TITLE, titleBlock, logoSrc: input.logoSrc, customerLogoSrc: input.customerLogoSrc }) : null;
  const before = leading?.leading ?? 0;
  const total = before + plan.sheets.length;
  const textScale = textScaleOf(titleBlock);
  const pages = plan.sheets.flatMap((sheet, i): PrintPageDescriptor[] => {
    const region = plan.regions.get(sheet.regionKey);
    const drawing = region ? byId.get(region.drawingId) : undefined;
    if (!region || !drawing) return [];
    const zoneSheet = region.kind === 'zone';
    const scene = planScene(drawing, sources, {
      zoneIds: zoneSheet ? new Set([region.zoneId!]) : null,
      floorIds: zoneSheet ? new Set(region.floorId ? [region.floorId] : []) : null,
    });
    const pageNumber = before + i + 1;
    const area = sheet.geometry.drawingArea;
    const deleted = deletedEntitySet(drawing);
    return [
      {
        id: `dl-plan-${sheet.id}`,
        kind: 'planSheet',
        key: sheet.id,
        paper: sheet.paper,
        orientation: sheet.orientation,
        render: () => (
          <DeviceLayoutPrintSheet
            drawing={drawing}
            scene={scene}
            deletedEntities={deleted}
            frame={turnBounds(inverseTurn(turns.get(drawing.id)!), planSheetFrame(sheet))}
            widthMm={rectWidth(area)}
            heightMm={rectHeight(area)}
            rotation={0}
            geometry={sheet.geometry}
            title={sheet.title}
            reserveBottomMm={footerReserve(sheet.geometry)}
            textScale={textScale}
          />
        ),
        drawOverlay: (pdf) => drawSheetFooterBand(pdf, sheet, { page: pageNumber, total, titleBlock }),
      },
    ];
  });
  return { descriptors: [...(leading?.descriptors ?? []), ...pages], plan };
}

/** Room under the drawing area, down to the frame, left for the footer band. */
const footerReserve = (geometry: SheetGeometry) => geometry.frame.y2 - geometry.cartiglio.y1 - 5;

