// The multi-sheet plan of the floor plans: which regions of each drawing print (the whole drawing,
// its traced floors or its traced zones), at which scale (a calibrated drawing at no less than the
// chosen minimum scale 1:n, an uncalibrated one fitted), tiled onto sheets by the common planner.
import { translate } from '../../i18n';
import type { Paper } from '../../project/records';
import type { CartiglioVariant } from '../sheet/geometry';
import { planPrintSheets } from '../tiling/planPrintSheets';
import type { Box, OrientationChoice, OverviewMode, PlanScaling, PlanWarning, PrintRegion, PrintSheet } from '../tiling/types';

/** The minimum scales 1:n offered for calibrated drawings. */
export const layoutPrintScales: ReadonlyArray<number> = Object.freeze([50, 100, 200, 500]);

export type DeviceLayoutPlanMode = 'automatic' | 'drawing' | 'floors' | 'zones' | 'grid' | 'onePage';

export interface DeviceLayoutPlanSettings {
  mode: DeviceLayoutPlanMode;
  paper: Paper;
  orientation: OrientationChoice;
  maxDenominator: number;
  overview: OverviewMode;
  coverIndex: boolean;
}

export const DEFAULT_LAYOUT_PLAN_SETTINGS: Readonly<DeviceLayoutPlanSettings> = Object.freeze({
  mode: 'automatic',
  paper: 'A3',
  orientation: 'auto',
  maxDenominator: 100,
  overview: 'auto',
  coverIndex: true,
});

const MODES: ReadonlySet<string> = new Set(['automatic', 'drawing', 'floors', 'zones', 'grid', 'onePage']);
const PAPERS: ReadonlySet<string> = new Set(['A4', 'A3', 'A2', 'A1', 'A0']);

/** A plan as it travels in an export scope, with every missing or unknown field at its default. */
export function layoutPlanSettingsOf(value: unknown): DeviceLayoutPlanSettings {
  const v = (value && typeof value === 'object' ? value : {}) as Partial<Record<keyof DeviceLayoutPlanSettings, unknown>>;
  const d = DEFAULT_LAYOUT_PLAN_SETTINGS;
  return {
    mode: MODES.has(v.mode as string) ? (v.mode as DeviceLayoutPlanMode) : d.mode,
    paper: PAPERS.has(v.paper as string) ? (v.paper as Paper) : d.paper,
    orientation: v.orientation === 'landscape' || v.orientation === 'portrait' || v.orientation === 'auto' ? v.orientation : d.orientation,
    maxDenominator: typeof v.maxDenominator === 'number' && v.maxDenominator > 0 ? v.maxDenominator : d.maxDenominator,
    overview: v.overview === 'always' || v.overview === 'never' || v.overview === 'auto' ? v.overview : d.overview,
    coverIndex: v.coverIndex !== false,
  };
}

export interface LayoutPlanDrawing {
  id: string;
  name: string;
  /** The drawing's print bounds, in drawing units. */
  bounds: Box | null;
  /** Millimetres per drawing unit; null when the drawing is not calibrated. */
  mmPerUnit: number | null;
}

export interface LayoutPlanShape {
  id: string;
  drawingId: string | null;
  name: string;
  points: ReadonlyArray<{ x: number; y: number }>;
}

export interface LayoutPlanZone extends LayoutPlanShape {
  floorId: string | null;
}

export type LayoutRegionKind = 'drawing' | 'floor' | 'zone';

/** What a region of the plan prints, looked up by its key from the sheets. */
export interface LayoutPrintRegion {
  key: string;
  title: string;
  kind: LayoutRegionKind;
  drawingId: string;
  floorId: string | null;
  zoneId: string | null;
  bounds: Box | null;
  scaling: PlanScaling;
}

export type LayoutPlanWarning = Omit<PlanWarning, 'code'> & { code: PlanWarning['code'] | 'uncalibrated' };

export interface DeviceLayoutPlan {
  sheets: PrintSheet[];
  warnings: LayoutPlanWarning[];
  regions: ReadonlyMap<string, LayoutPrintRegion>;
}

export interface DeviceLayoutPlanInput {
  drawings: ReadonlyArray<LayoutPlanDrawing>;
  floors: ReadonlyArray<LayoutPlanShape>;
  zones: ReadonlyArray<LayoutPlanZone>;
}

export type DeviceLayoutPlanOptions = Partial<Omit<DeviceLayoutPlanSettings, 'coverIndex'>> & { cartiglioVariant?: CartiglioVariant };

const traced = (shape: LayoutPlanShape) => Array.isArray(shape.points) && shape.points.length >= 3;

export function pointsBounds(points: ReadonlyArray<{ x: number; y: number }>): Box | null {
  if (points.length === 0) return null;
  const xs = points.map((p) => p.x);
  const ys = points.map((p) => p.y);
  return { minX: Math.min(...xs), minY: Math.min(...ys), maxX: Math.max(...xs), maxY: Math.max(...ys) };
}

function drawingScaling(drawing: LayoutPlanDrawing, onePage: boolean, maxDenominator: number): PlanScaling {
  const m = drawing.mmPerUnit;
  if (m === null || !(m > 0)) return { scaleModel: { kind: 'logical' }, minScale: 0, overlap: 0 };
  const minScale = m / maxDenominator;
  return { scaleModel: { kind: 'physical', mmPerUnit: m }, minScale: onePage ? 0 : minScale, overlap: 10 / minScale };
}

const asPrintRegion = (region: LayoutPrintRegion, zoneLabel: string | null): PrintRegion => ({
  key: region.key,
  title: region.title,
  kind: region.kind === 'zone' ? 'zone' : 'full',
  drawingKey: region.drawingId,
  zoneLabel,
  bounds: region.bounds,
  scaling: region.scaling,
});

export function planDeviceLayoutSheets(input: DeviceLayoutPlanInput, options: DeviceLayoutPlanOptions = {}): DeviceLayoutPlan {
  const mode = options.mode ?? DEFAULT_LAYOUT_PLAN_SETTINGS.mode;
  const onePage = mode === 'onePage';
  const planOptions = {
    paper: options.paper ?? DEFAULT_LAYOUT_PLAN_SETTINGS.paper,
    orientation: options.orientation ?? DEFAULT_LAYOUT_PLAN_SETTINGS.orientation,
    overview: options.overview ?? DEFAULT_LAYOUT_PLAN_SETTINGS.overview,
    cartiglioVariant: options.cartiglioVariant,
    fit: onePage ? ('one-page' as const) : ('readable' as const),
  };
  const maxDenominator = options.maxDenominator ?? DEFAULT_LAYOUT_PLAN_SETTINGS.maxDenominator;
  const warnings: LayoutPlanWarning[] = [];
  const regions: LayoutPrintRegion[] = [];
  const floorNames = new Map(input.floors.map((f) => [f.id, f.name]));

  for (const drawing of input.drawings) {
    const scaling = drawingScaling(drawing, onePage, maxDenominator);
    const whole: LayoutPrintRegion = { key: `drawing:${drawing.id}`, title: drawing.name, kind: 'drawing', drawingId: drawing.id, floorId: null, zoneId: null, bounds: drawing.bounds, scaling };
    if (drawing.mmPerUnit === null && !onePage) {
      warnings.push({ code: 'uncalibrated', regionKey: whole.key, message: translate('"{0}" non è calibrata: nessuna scala reale, stampata adattata al foglio.', [drawing.name]) });
    }
    const floors = input.floors
      .filter((f) => f.drawingId === drawing.id && traced(f))
      .map((f): LayoutPrintRegion => ({ key: `floor:${f.id}`, title: `${drawing.name} — ${f.name || translate('Piano')}`, kind: 'floor', drawingId: drawing.id, floorId: f.id, zoneId: null, bounds: pointsBounds(f.points), scaling }));
    const zones = input.zones
      .filter((z) => z.drawingId === drawing.id && traced(z))
      .map((z): LayoutPrintRegion => ({ key: `zone:${z.id}`, title: z.name, kind: 'zone', drawingId: drawing.id, floorId: z.floorId, zoneId: z.id, bounds: pointsBounds(z.points), scaling }));
    if (mode === 'floors') regions.push(...(floors.length > 0 ? floors : [whole]));
    else if (mode === 'zones') regions.push(...zones);
    else if (mode === 'automatic' && floors.length > 0 && planPrintSheets([asPrintRegion(whole, null)], planOptions).sheets.length > 1) regions.push(...floors);
    // The grid divides each whole drawing into regular tiles at the readable scale.
    else regions.push(whole);
  }

  const zoneLabelOf = (r: LayoutPrintRegion) => (r.kind === 'zone' && r.floorId ? (floorNames.get(r.floorId) ?? null) : null);
  const plan = planPrintSheets(
    regions.map((r) => asPrintRegion(r, zoneLabelOf(r))),
    planOptions,
  );
  return { sheets: plan.sheets, warnings: [...warnings, ...plan.warnings], regions: new Map(regions.map((r) => [r.key, r])) };
}
