// Before zones print one per page: which of them would print with text too small to read, how
// many tiles each would need instead, and whether saved print areas already cover them. Then the
// print plan of the zones with the user's choice for each: its page, its tiles (per cable group
// when asked) or the print areas that cover it.
import { translate } from '../../i18n';
import type { Connection } from '../../project/records';
import { zoneRows, type ZoneRow } from '../../project/zones';
import { cableLabelBounds } from '../../routing/labelMetrics';
import type { PrintPageDescriptor } from '../descriptors';
import { coverAndIndexPages } from '../coverIndex/assembleCoverAndIndex';
import { planPrintSheets } from '../tiling/planPrintSheets';
import type { Box, PlanOptions, PrintRegion } from '../tiling/types';
import { cableGroupLabel, cableGroupOf, groupCounts, type CableGroupId, type GroupCount } from './cableGroups';
import { laidOutDrawing, offPageReferences, printRegionsFromLayout, zonesWithCables, type DrawingSpec } from './drawings';
import type { LaidOutDrawing } from './printLayout';
import { projectTitle, routeDrawings, schematicPlanContext, schematicPlanSheetPage, schematicSinglePage, schematicPlanOptions, type SchematicInputs } from './schematicPages';

export const BORDERLINE_FACTOR = 1.25;
export const DENSE_ZONE_CABLES = 40;
export const DEFAULT_MIN_TEXT_MM = 2;
export const ZONE_AVOID_GROWTH = 10;

export interface ZoneAreas {
  covered: boolean;
  areaIds: string[];
  areaNames: string[];
  nearCount: number;
}

export interface ZoneFlag {
  rowKey: string;
  label: string;
  tiles: number;
  textMm: number | null;
  connectionCount: number;
  groups: GroupCount[];
  dense: boolean;
  cutDevices: number;
  areas: ZoneAreas | null;
}

export type ZoneChoice = { kind: 'page' } | { kind: 'areas'; areaIds: string[] } | { kind: 'boxes'; groups: CableGroupId[] | null };

export class ZoneCheckCancelled extends Error {
  constructor() {
    super('cancelled');
    this.name = 'ZoneCheckCancelled';
  }
}

export interface ZoneCheckOptions {
  zoneKeys?: ReadonlyArray<string> | null;
  shouldCancel?: () => boolean;
  onProgress?: (routed: number, total: number) => void;
  minTextMm?: number;
}

/** The zone rows a zone print covers: the given keys, else the zones whose sheet draws a cable. */
export function zonePrintRows(inputs: SchematicInputs, zoneKeys?: ReadonlyArray<string> | null): ZoneRow[] {
  return zoneKeys ? zoneRows(inputs.devices, inputs.zones).filter((r) => zoneKeys.includes(r.key)) : zonesWithCables(inputs.devices, inputs.connections, inputs.zones);
}

const zoneSpec = (row: ZoneRow, key = `zone:${row.key}`, title = row.label): DrawingSpec => ({ key, title, zoneLabel: row.label, filter: [row.key], printArea: null });

function zoneOptions(inputs: SchematicInputs, laid: ReadonlyArray<LaidOutDrawing>, minTextMm: number): PlanOptions {
  return { ...schematicPlanOptions(inputs, { mode: 'zones', paper: 'A3', orientation: 'auto', readable: true, minTextMm, overview: 'auto' }, laid), overlap: 0 };
}

const checkCancel = (shouldCancel?: () => boolean) => {
  if (shouldCancel?.()) throw new ZoneCheckCancelled();
};

const inside = (b: Box, a: Box) => b.minX >= a.minX && b.maxX <= a.maxX && b.minY >= a.minY && b.maxY <= a.maxY;

/** Flags the zones that do not fit one page readably; null when cancelled. */
export async function checkZoneReadability(inputs: SchematicInputs, options: ZoneCheckOptions = {}): Promise<ZoneFlag[] | null> {
  const minTextMm = options.minTextMm ?? DEFAULT_MIN_TEXT_MM;
  try {
    const flags: ZoneFlag[] = [];
    const drawings: LaidOutDrawing[] = [];
    for (const row of zonePrintRows(inputs, options.zoneKeys)) {
      checkCancel(options.shouldCancel);
      const drawing = laidOutDrawing(zoneSpec(row), inputs.devices, inputs.connections, inputs.zones);
      if (drawing.devices.length === 0) continue;
      drawings.push(drawing);
      const plan = async () => {
        const [region] = printRegionsFromLayout({ mode: 'zones', laidOut: [drawing], labelScale: 1, avoidGrowth: ZONE_AVOID_GROWTH });
        const opts = zoneOptions(inputs, [drawing], minTextMm);
        return { result: planPrintSheets([region], opts), onePage: planPrintSheets([region], { ...opts, fit: 'one-page' }).sheets[0] ?? null, minScale: opts.minScale ?? 0 };
      };
      let { result, onePage, minScale } = await plan();
      const single = result.sheets.length === 1 && result.sheets[0].kind === 'single';
      if (single && result.sheets[0].scale < BORDERLINE_FACTOR * minScale) {
        await routeDrawings([drawing], { shouldCancel: options.shouldCancel });
        ({ result, onePage, minScale } = await plan());
      }
      if (result.sheets.length === 1 && result.sheets[0].kind === 'single') continue;
      const groups = groupCounts(drawing.connections.map((c) => c.type));
      flags.push({
        rowKey: row.key,
        label: row.label,
        tiles: Math.max(1, result.sheets.filter((s) => s.kind === 'detail').length),
        textMm: onePage?.textMm ?? null,
        connectionCount: drawing.connections.length,
        groups,
        dense: drawing.connections.length >= DENSE_ZONE_CABLES && groups.length > 1,
        cutDevices: result.warnings.find((w) => w.code === 'device-cut')?.count ?? 0,
        areas: null,
      });
    }
    if (flags.length > 0 && inputs.captureWindows.length > 0) {
      for (const flag of flags) {
        checkCancel(options.shouldCancel);
        const drawing = drawings.find((d) => d.key === `zone:${flag.rowKey}`)!;
        flag.areas = await zoneAreas(inputs, drawing, options.shouldCancel);
      }
    }
    return flags;
  } catch (error) {
    if (error instanceof ZoneCheckCancelled || options.shouldCancel?.()) return null;
    throw error;
  }
}

/** The print areas around a zone, and whether they hold all its devices and all its cables. */
async function zoneAreas(inputs: SchematicInputs, drawing: LaidOutDrawing, shouldCancel?: () => boolean): Promise<ZoneAreas> {
  const rectOf = (a: { x: number; y: number; width: number; height: number }): Box => ({ minX: a.x, minY: a.y, maxX: a.x + a.width, maxY: a.y + a.height });
  const near = inputs.captureWindows.filter((a) => drawing.devices.some((d) => inside(d.rect, rectOf(a))));
  if (near.length === 0) return { covered: false, areaIds: [], areaNames: [], nearCount: 0 };
  await routeDrawings([drawing], { shouldCancel });
  const deviceRect = new Map(drawing.devices.map((d) => [d.device.id, d.rect]));
  const used = new Set<string>();
  let covered = drawing.devices.every((d) => {
    const area = near.find((a) => inside(d.rect, rectOf(a)));
    if (area) used.add(area.id);
    return !!area;
  });
  for (const route of drawing.routes ?? []) {
    if (!covered) break;
    const c = route.connection;
    const parts: Box[] = [c.fromDeviceId, c.toDeviceId, ...(c.toEndpoints ?? []).map((b) => b.deviceId)].map((id) => deviceRect.get(id ?? '')).filter((b): b is Box => !!b);
    for (const p of [...route.points, ...route.extraPaths.flatMap((b) => b.points)]) parts.push({ minX: p.x, minY: p.y, maxX: p.x, maxY: p.y });
    if (c.code && route.labelPos) {
      const r = cableLabelBounds(c.code, route.labelPos);
      parts.push({ minX: r.x1, minY: r.y1, maxX: r.x2, maxY: r.y2 });
    }
    const area = near.find((a) => parts.every((b) => inside(b, rectOf(a))));
    if (area) used.add(area.id);
    else covered = false;
  }
  const areas = covered ? near.filter((a) => used.has(a.id)) : [];
  return { covered, areaIds: areas.map((a) => a.id), areaNames: areas.map((a) => a.name), nearCount: near.length };
}

export function defaultZoneChoice(flag: ZoneFlag): ZoneChoice {
  if (flag.areas?.covered) return { kind: 'areas', areaIds: flag.areas.areaIds };
  return { kind: 'boxes', groups: flag.dense ? flag.groups.map((g) => g.id) : null };
}

export const hasNonPageChoices = (choices: Readonly<Record<string, ZoneChoice>> | null | undefined) => !!choices && Object.values(choices).some((c) => c.kind !== 'page');

export interface ZonePlanOptions extends ZoneCheckOptions {
  choices?: Readonly<Record<string, ZoneChoice>> | null;
  idPrefix?: string;
}

/** Every page of a zone print: cover and index when more than one page, then each zone's page or sheets. */
export async function buildZonePrintPlan(inputs: SchematicInputs, options: ZonePlanOptions = {}): Promise<PrintPageDescriptor[]> {
  const minTextMm = options.minTextMm ?? DEFAULT_MIN_TEXT_MM;
  const rows = zonePrintRows(inputs, options.zoneKeys);
  const choiceOf = (row: ZoneRow): ZoneChoice => options.choices?.[row.key] ?? { kind: 'page' };

  // The distinct drawings the split rows need, laid out and routed once.
  const specs = new Map<string, DrawingSpec>();
  const rowDrawings = new Map<string, string[]>();
  for (const row of rows) {
    const choice = choiceOf(row);
    let keys: string[] = [];
    if (choice.kind === 'boxes') {
      keys = (choice.groups && choice.groups.length > 0 ? choice.groups : [null]).map((group) => {
        const spec = group ? zoneSpec(row, `zone:${row.key}|${group}`, translate('{0} — {1}', [row.label, cableGroupLabel(group)])) : zoneSpec(row);
        specs.set(spec.key, spec);
        return spec.key;
      });
    } else if (choice.kind === 'page') {
      const spec = zoneSpec(row);
      specs.set(spec.key, spec);
    } else {
      keys = inputs.captureWindows.filter((a) => choice.areaIds.includes(a.id)).map((area) => {
        const own = Array.isArray(area.deviceIds);
        const spec: DrawingSpec = own ? { key: `area:${area.id}`, title: area.name, zoneLabel: area.name, filter: null, printArea: area } : { key: 'full', title: inputs.titleBlock?.projectName || 'System Schematic', zoneLabel: null, filter: null, printArea: null };
        specs.set(spec.key, spec);
        return spec.key;
      });
    }
    rowDrawings.set(row.key, keys);
  }
  const laid = [...specs.values()].map((spec) => {
    const drawing = laidOutDrawing(spec, inputs.devices, inputs.connections, inputs.zones);
    const group = spec.key.includes('|') ? (spec.key.split('|')[1] as CableGroupId) : null;
    if (group) drawing.connections = drawing.connections.filter((c: Connection) => cableGroupOf(c.type) === group);
    return drawing;
  });
  await routeDrawings(laid, { shouldCancel: options.shouldCancel, onProgress: options.onProgress });
  checkCancel(options.shouldCancel);

  // Regions, each key once (the first row wins), planned together.
  const regions: PrintRegion[] = [];
  const regionRows = new Map<string, string[]>();
  for (const row of rows) {
    const choice = choiceOf(row);
    const keys: string[] = [];
    if (choice.kind === 'areas') {
      const areas = inputs.captureWindows.filter((a) => choice.areaIds.includes(a.id));
      for (const region of printRegionsFromLayout({ mode: 'printAreas', laidOut: laid, printAreas: areas })) {
        if (!regions.some((r) => r.key === region.key)) regions.push(region);
        keys.push(region.key);
      }
    } else if (choice.kind === 'boxes') {
      const drawings = laid.filter((d) => rowDrawings.get(row.key)!.includes(d.key) && d.devices.length > 0);
      for (const region of printRegionsFromLayout({ mode: 'zones', laidOut: drawings, avoidGrowth: ZONE_AVOID_GROWTH })) {
        if (!regions.some((r) => r.key === region.key)) regions.push(region);
        keys.push(region.key);
      }
    }
    regionRows.set(row.key, keys);
  }
  const plan = planPrintSheets(regions, zoneOptions(inputs, laid, minTextMm));
  const context = schematicPlanContext(inputs, laid, plan.sheets);

  // Page order: each row's page or its sheets (a region shared by rows prints with the first).
  type Entry = { label: string; make: (page: number, total: number) => PrintPageDescriptor };
  const entries: Entry[] = [];
  const printedRegions = new Set<string>();
  const pageRows = rows.filter((r) => choiceOf(r).kind === 'page');
  const references = offPageReferences({ pages: pageRows.map((r) => ({ key: r.key, filter: [r.key] })), devices: inputs.devices, connections: inputs.connections, zones: inputs.zones });
  for (const row of rows) {
    if (choiceOf(row).kind === 'page') {
      const drawing = laid.find((d) => d.key === `zone:${row.key}`)!;
      entries.push({ label: row.label, make: () => schematicSinglePage(inputs, { id: `schematic-zone-${row.key}`, kind: 'zone', key: row.key, drawing, title: projectTitle(inputs), zoneLabel: row.label, references: references.get(row.key) }) });
      continue;
    }
    for (const key of regionRows.get(row.key) ?? []) {
      if (printedRegions.has(key)) continue;
      printedRegions.add(key);
      for (const sheet of plan.sheets.filter((s) => s.regionKey === key)) {
        entries.push({ label: `${sheet.id}  ${sheet.title}`, make: (page, total) => schematicPlanSheetPage(context, sheet, { pageNumber: page, pageTotal: total }) });
      }
    }
  }
  const first = plan.sheets[0];
  const leading =
    entries.length > 1
      ? coverAndIndexPages({ labels: entries.map((e) => e.label), idPrefix: options.idPrefix ?? 'schematic', sectionTitle: 'System Schematic', titleBlock: inputs.titleBlock, logoSrc: inputs.logoSrc, customerLogoSrc: inputs.customerLogoSrc, page: { paper: first?.paper ?? 'A3', orientation: first?.orientation ?? 'landscape' } })
      : { descriptors: [], leading: 0, pageTotal: entries.length };
  return [...leading.descriptors, ...entries.map((e, i) => e.make(leading.leading + i + 1, leading.pageTotal))];
}

