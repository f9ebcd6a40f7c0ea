// The arithmetic of a rack's sheet: how big its drawing is, the scale it prints at, the paper it
// goes on, the sheet number, the summary box rows and the fitting of labels into schema cells.
import { translate, translatePlural } from '../../i18n';
import { rackHeatLoad, rackOutletNeeds, rackPoeBudgets, rackPowerTotals, round2 } from '../../project/power';
import type { Connection, Device, Paper, RackAccessory } from '../../project/records';
import { RACK_PANEL_WIDTH_MM, RACK_PX_PER_MM, rackDrawingMetrics } from '../../components/Rack/rackMetrics';
import { sheetGeometry, rectHeight, rectWidth, type CartiglioVariant, type Orientation, type SheetGeometry } from '../sheet/geometry';
import { fitTextWithEllipsis } from '../sheet/textFit';
import { SCALE_LADDER, scaleLabel } from '../tiling/scaleLadder';

const PX_PER_MM = 96 / 25.4;
const PT_PER_MM = 2.8346;

export interface RackDrawingSize {
  widthPx: number;
  heightPx: number;
}

/** The schema column is widened by 15% on a sheet, and kept this far from the drawing. */
export const RACK_SCHEMA_MARGIN = 1.15;
export const RACK_SCHEMA_GAP_PX = 16;

/** The schema column beside the proportional drawing. */
export function rackDrawingSize(rack: { totalU: unknown; capStyle?: unknown }, schemaWidthPx: number): RackDrawingSize {
  const metrics = rackDrawingMetrics(rack.totalU, rack.capStyle);
  return { widthPx: schemaWidthPx * RACK_SCHEMA_MARGIN + RACK_SCHEMA_GAP_PX + RACK_PANEL_WIDTH_MM * RACK_PX_PER_MM, heightPx: metrics.heightPx };
}

export interface RackScale {
  scale: number;
  denominator: number;
  scaleLabel: string;
}

export function rackDrawingScale(size: RackDrawingSize, usableMm: { width: number; height: number }, standard: boolean): RackScale {
  const fit = Math.min(1, usableMm.width / (size.widthPx / PX_PER_MM), usableMm.height / (size.heightPx / PX_PER_MM));
  const exact = 1 / ((fit * RACK_PX_PER_MM) / PX_PER_MM);
  if (!standard) return { scale: fit, denominator: Math.round(exact), scaleLabel: `≈ 1:${Math.round(exact)}` };
  const denominator = SCALE_LADDER.find((d) => d >= exact - 1e-9) ?? Math.ceil(exact);
  return { scale: (1 / denominator) * (PX_PER_MM / RACK_PX_PER_MM), denominator, scaleLabel: scaleLabel(denominator) };
}

export interface RackPlan {
  paper?: Paper;
  orientation?: Orientation | 'auto';
}

export interface RackPaperChoice extends RackScale {
  geometry: SheetGeometry;
  usable: { width: number; height: number };
  reserve: 'none' | 'right' | 'top';
}

const STATS_WIDTH_MM = 67.5;

function usableArea(geometry: SheetGeometry, reserve: RackPaperChoice['reserve'], statsHeightMm: number) {
  const width = rectWidth(geometry.drawingArea) - 16 - (reserve === 'right' ? STATS_WIDTH_MM + 4 : 0);
  const height = rectHeight(geometry.drawingArea) - 16 - (reserve === 'top' ? statsHeightMm + 4 : 0);
  return { width: Math.max(1, width), height: Math.max(1, height) };
}

export function chooseRackPaper(size: RackDrawingSize, cartiglioVariant: CartiglioVariant, plan: RackPlan | null | undefined, statsHeightMm: number): RackPaperChoice {
  if (!plan) {
    const geometry = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant });
    const usable = usableArea(geometry, 'none', statsHeightMm);
    return { geometry, usable, reserve: 'none', ...rackDrawingScale(size, usable, false) };
  }
  const best = (orientation: Orientation): RackPaperChoice => {
    const geometry = sheetGeometry({ paper: plan.paper ?? 'A3', orientation, cartiglioVariant });
    const choices = (['right', 'top'] as const).map((reserve) => {
      const usable = usableArea(geometry, reserve, statsHeightMm);
      return { geometry, usable, reserve, ...rackDrawingScale(size, usable, true) };
    });
    return choices[1].scale > choices[0].scale ? choices[1] : choices[0];
  };
  if (plan.orientation === 'landscape' || plan.orientation === 'portrait') return best(plan.orientation);
  const landscape = best('landscape');
  const portrait = best('portrait');
  return portrait.scale > landscape.scale * 1.03 ? portrait : landscape;
}

export const rackSheetNumber = (index: number): string => `R-${String(index + 1).padStart(3, '0')}`;

export function rackFooterText(sheetNumber: string, page: number, total: number, scaleText: string, paper: string): string {
  return `${sheetNumber} · Foglio ${page} di ${total} · CAD ${translate('Scala {0}', [scaleText])} · ${paper}`;
}

export interface RackStatsRow {
  label: string;
  value: string;
  pill: boolean;
  warning: boolean;
}

/** The rows of the summary box: the same figures the rack card shows. */
export function rackStatsRows(rack: { id: string; outletsPerStrip?: number }, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, accessories: ReadonlyArray<RackAccessory>): RackStatsRow[] {
  const power = rackPowerTotals(devices, rack.id);
  const heat = rackHeatLoad(devices, rack.id);
  const outlets = rackOutletNeeds(devices, connections, rack.id, rack.outletsPerStrip ?? 8, accessories);
  const rows: RackStatsRow[] = [
    { label: translate('Potenza totale'), value: `${round2(power.totalWatts)} W`, pill: false, warning: false },
    { label: translate('Carico termico'), value: `${Math.round(heat.knownBtuPerHour)} BTU/h`, pill: false, warning: false },
  ];
  if (heat.unknownDeviceCount > 0) rows.push({ label: translate('{0} disp. senza dato termico', [heat.unknownDeviceCount]), value: '', pill: false, warning: false });
  rows.push({ label: translate('Prese necessarie'), value: String(outlets.outletCount), pill: false, warning: false });
  if (outlets.capacity !== null) {
    rows.push({
      label: translatePlural(outlets.capacity, 'Ciabatte ({0}) — {n} presa', 'Ciabatte ({0}) — {n} prese', [outlets.stripCount]),
      value: outlets.shortfall ? `mancano ${outlets.shortfall}` : 'OK',
      pill: true,
      warning: (outlets.shortfall ?? 0) > 0,
    });
  } else rows.push({ label: translate('Ciabatte ({0}p, stima)', [outlets.outletsPerStrip ?? 8]), value: String(outlets.stripCount), pill: false, warning: false });
  for (const budget of rackPoeBudgets(devices, connections, rack.id)) {
    rows.push({ label: translate('PoE {0}', [budget.label]), value: `${round2(budget.usedWatts)}/${round2(budget.supplyWatts)} W`, pill: true, warning: budget.overBudget });
  }
  return rows;
}

export const STATS_BOX = Object.freeze({ width: STATS_WIDTH_MM, rowHeight: 3.4, pillPadding: 1.0583, gap: 1.5875, padding: 2, labelPt: 8.25 });

export function rackStatsBoxHeight(rows: ReadonlyArray<RackStatsRow>): number {
  const heights = rows.map((r) => STATS_BOX.rowHeight + (r.pill ? 2 * STATS_BOX.pillPadding : 0));
  return 2 * STATS_BOX.padding + heights.reduce((a, b) => a + b, 0) + Math.max(0, rows.length - 1) * STATS_BOX.gap;
}

export interface FittedLine {
  text: string;
  bold: boolean;
  sizePt: number;
  offsetMm: number;
}

/** The lines of a schema cell of `heightMm`: the name, then the contents as they fit. */
export function fitRackLabel(heightMm: number, name: string, contents: ReadonlyArray<string>, nameScale = 1, contentScale = 1): FittedLine[] {
  const available = Math.max(1, Math.floor(heightMm / (2.54 * contentScale)));
  let texts: string[];
  if (contents.length === 0) texts = [name];
  else if (contents.length + 1 <= available) texts = [name, ...contents];
  else if (available >= 2) texts = [name, contents.join(', ')];
  else texts = [`${name}: ${contents.join(', ')}`];
  const s = heightMm / texts.length;
  const size = (min: number, max: number, ratio: number, scale: number) => Math.min((s / 1.2) * PT_PER_MM, max * scale, Math.max(min * scale, s * PT_PER_MM * ratio));
  return texts.map((text, i) => ({
    text,
    bold: texts.length > 1 && i === 0,
    sizePt: i === 0 ? size(6, 7.5, 0.62, nameScale) : size(5.4, 6.8, 0.56, contentScale),
    offsetMm: (i - (texts.length - 1) / 2) * s,
  }));
}

/** The text as it is, or its longest prefix that fits followed by "…", or nothing at all. */
export function ellipsizeToWidth(measure: (s: string) => number, text: string, widthMm: number): string {
  if (measure(text) <= widthMm) return text;
  const cut = fitTextWithEllipsis(text, widthMm, measure);
  return measure(cut) <= widthMm && cut !== '…' ? cut : '';
}
