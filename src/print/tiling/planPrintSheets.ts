// Plans the sheets of a print: per region, one page when it is readable there, else tiles at a
// readable scale (with an overview sheet before them when there are enough), every sheet of a
// region sharing one key plan; then the sheets are numbered across regions and each tile learns
// its nearest kept neighbour in every direction.
import { translate, translatePlural } from '../../i18n';
import type { Paper } from '../../project/records';
import { sheetGeometry, rectWidth, rectHeight, type Orientation, type Rect as MmRect, type SheetGeometry } from '../sheet/geometry';
import { withLegendStrip } from '../sheet/legendStrip';
import { sheetScaleInfo, tileName, type ScaleModel } from './scaleLadder';
import { chooseTiling, SHEET_CAP, type CutOptimiser, type TilingChoice } from './tiling';
import { optimiseTileCuts } from './tileCuts';
import { boxesOverlap, boxHeight, boxWidth, type Box, type KeyPlan, type PlanOptions, type PlanWarning, type PrintPlan, type PrintRegion, type PrintSheet } from './types';

export const ORIENTATION_TIE_MARGIN = 1.03;
export const OVERVIEW_FROM_TILES = 3;
export const DEFAULT_ID_PREFIX = 'S';

const DEFAULT_SCALE_MODEL: ScaleModel = { kind: 'logical' };

export const sheetId = (prefix: string, number: number) => `${prefix}-${String(number).padStart(3, '0')}`;

interface Candidate {
  orientation: Orientation;
  geometry: SheetGeometry;
  choice: TilingChoice;
  count: number;
}

function legendEntries(region: PrintRegion, options: PlanOptions) {
  return (region.legendTypes ?? []).map((id) => {
    const type = options.portTypes?.get(id);
    return { id, label: type?.label ?? type?.name ?? id, color: type?.color ?? '#64748b' };
  });
}

/** The drawing rectangle of a viewport at a scale, centred in an area. */
function centred(viewport: Box, scale: number, area: MmRect): MmRect {
  const w = boxWidth(viewport) * scale;
  const h = boxHeight(viewport) * scale;
  const x1 = area.x1 + (rectWidth(area) - w) / 2;
  const y1 = area.y1 + (rectHeight(area) - h) / 2;
  return { x1, y1, x2: x1 + w, y2: y1 + h };
}

function countCutDevices(avoid: ReadonlyArray<Box>, xs: ReadonlyArray<number>, ys: ReadonlyArray<number>): number {
  const inner = (cuts: ReadonlyArray<number>) => cuts.slice(1, -1);
  const ix = inner(xs);
  const iy = inner(ys);
  return avoid.filter((b) => ix.some((x) => b.minX < x && x < b.maxX) || iy.some((y) => b.minY < y && y < b.maxY)).length;
}

function betterCandidate(landscape: Candidate, portrait: Candidate): Candidate {
  if (portrait.count !== landscape.count) return portrait.count < landscape.count ? portrait : landscape;
  if (!portrait.choice.tiling && portrait.choice.fitScale > landscape.choice.fitScale * ORIENTATION_TIE_MARGIN) return portrait;
  return landscape;
}

type DraftSheet = Omit<PrintSheet, 'id' | 'number' | 'total'>;

export function planPrintSheets(regions: ReadonlyArray<PrintRegion>, options: PlanOptions = {}, optimise: CutOptimiser = optimiseTileCuts): PrintPlan {
  const warnings: PlanWarning[] = [];
  const drafts: DraftSheet[] = [];
  const keyPlans = new Map<KeyPlan, DraftSheet[]>();
  for (const region of regions) planRegion(region, options, optimise, warnings, drafts, keyPlans);

  const prefix = options.idPrefix ?? DEFAULT_ID_PREFIX;
  const total = drafts.length;
  const sheets: PrintSheet[] = drafts.map((draft, i) => ({ ...draft, id: sheetId(prefix, i + 1), number: i + 1, total }));
  const byDraft = new Map(drafts.map((d, i) => [d, sheets[i]]));
  for (const [keyPlan, members] of keyPlans) {
    const details = members.filter((d) => d.kind === 'detail').map((d) => byDraft.get(d)!);
    const shared: KeyPlan = {
      ...keyPlan,
      tiles: details.map((s) => ({ rect: s.owned!, id: s.id, name: s.tile!.name, col: s.tile!.col, row: s.tile!.row })),
    };
    for (const d of members) byDraft.get(d)!.keyPlan = shared;
    assignNeighbours(details);
  }
  return { sheets, warnings };
}

function planRegion(region: PrintRegion, options: PlanOptions, optimise: CutOptimiser, warnings: PlanWarning[], drafts: DraftSheet[], keyPlans: Map<KeyPlan, DraftSheet[]>): void {
  const bounds = region.bounds;
  const warn = (code: PlanWarning['code'], message: string, count?: number) => warnings.push({ code, regionKey: region.key, message, ...(count === undefined ? {} : { count }) });
  if (!bounds || !(boxWidth(bounds) > 0) || !(boxHeight(bounds) > 0)) {
    warn('empty-region', translate('"{0}" non contiene nulla da stampare.', [region.title]));
    return;
  }
  const paper: Paper = region.prefs?.paper ?? options.paper ?? 'A3';
  const chosenOrientation = region.prefs?.orientation ?? options.orientation ?? 'auto';
  const scaling = { ...options, ...(region.scaling ?? {}) };
  const model = scaling.scaleModel ?? DEFAULT_SCALE_MODEL;
  const minScale = scaling.minScale ?? 0;
  const entries = legendEntries(region, options);

  const candidates = (chosenOrientation === 'auto' ? (['landscape', 'portrait'] as const) : [chosenOrientation]).map((orientation): Candidate => {
    const geometry = withLegendStrip(sheetGeometry({ paper, orientation, cartiglioVariant: options.cartiglioVariant ?? 'compact' }), entries);
    const choice = chooseTiling(
      { bounds, drawingArea: geometry.drawingArea, scaleModel: model, fit: scaling.fit ?? 'readable', minScale, overlap: scaling.overlap ?? 0, avoid: region.avoid, tagGutterMm: region.tagGutterMm },
      optimise,
    );
    return { orientation, geometry, choice, count: choice.tiling ? choice.tiling.tiles.length : 1 };
  });
  const best = candidates.length === 2 ? betterCandidate(candidates[0], candidates[1]) : candidates[0];
  const { choice, geometry, orientation } = best;

  if (choice.capped) warn('tile-cap', translate('"{0}": limitato a {1} fogli — la scala è inferiore al minimo di leggibilità.', [region.title, SHEET_CAP]));
  if (choice.tiling && region.avoid && region.avoid.length > 0) {
    const cut = countCutDevices(region.avoid, choice.tiling.xs, choice.tiling.ys);
    if (cut > 0) {
      warn(
        'device-cut',
        translatePlural(cut, '"{0}": {n} dispositivo attraversato da un taglio tra riquadri (nessuno spazio libero per evitarlo).', '"{0}": {n} dispositivi attraversati da un taglio tra riquadri (nessuno spazio libero per evitarlo).', [region.title]),
        cut,
      );
    }
  }
  if (!choice.tiling && minScale > 0 && choice.scale < minScale) {
    const info = sheetScaleInfo(choice.scale, model);
    warn(
      'below-readable',
      info.textMm === null
        ? translate('"{0}" su un solo foglio: scala inferiore al minimo leggibile.', [region.title])
        : translate('"{0}" su un solo foglio: testo di riferimento alto circa {1} mm, sotto il minimo leggibile.', [region.title, info.textMm.toFixed(1)]),
    );
  }

  const base = {
    regionKey: region.key,
    regionTitle: region.title,
    regionKind: region.kind,
    zoneLabel: region.zoneLabel ?? null,
    drawingKey: region.drawingKey ?? null,
    paper,
    orientation,
    geometry,
    keyPlan: null,
    neighbors: null,
  };
  const scaled = (scale: number) => {
    const info = sheetScaleInfo(scale, model);
    return { scale, scaleLabel: info.scaleLabel, denominator: info.denominator, textMm: info.textMm };
  };

  if (!choice.tiling) {
    drafts.push({ ...base, kind: 'single', title: region.title, viewport: bounds, owned: bounds, drawingRect: centred(bounds, choice.scale, choice.usable), tile: null, ...scaled(choice.scale) });
    return;
  }
  const { tiling } = choice;
  const occupancy = region.occupancy ?? [];
  const kept = occupancy.length === 0 ? tiling.tiles : tiling.tiles.filter((t) => occupancy.some((o) => boxesOverlap(t.owned, o)));
  const keyPlan: KeyPlan = { extent: bounds, cuts: { xs: tiling.xs, ys: tiling.ys }, tiles: [] };
  const members: DraftSheet[] = [];
  const overview = scaling.overview ?? 'auto';
  if (overview === 'always' || (overview === 'auto' && kept.length >= OVERVIEW_FROM_TILES)) {
    members.push({
      ...base,
      kind: 'overview',
      title: translate("{0} — Vista d'insieme", [region.title]),
      viewport: bounds,
      owned: null,
      drawingRect: centred(bounds, choice.fitScale, choice.usable),
      tile: null,
      ...scaled(choice.fitScale),
    });
  }
  for (const t of kept) {
    const name = tileName(t.col, t.row);
    members.push({
      ...base,
      kind: 'detail',
      title: translate('{0} — Riquadro {1}', [region.title, name]),
      viewport: t.viewport,
      owned: t.owned,
      drawingRect: centred(t.viewport, choice.scale, choice.tileArea!),
      tile: { col: t.col, row: t.row, cols: tiling.cols, rows: tiling.rows, name, overlap: tiling.overlap },
      ...scaled(choice.scale),
    });
  }
  drafts.push(...members);
  keyPlans.set(keyPlan, members);
}

/** Each tile's nearest kept tile walking left, right, up and down from its cell. */
function assignNeighbours(details: PrintSheet[]): void {
  const at = new Map(details.map((s) => [`${s.tile!.col},${s.tile!.row}`, s.id]));
  for (const s of details) {
    const { col, row, cols, rows } = s.tile!;
    const walk = (dc: number, dr: number): string | null => {
      for (let c = col + dc, r = row + dr; c >= 0 && c < cols && r >= 0 && r < rows; c += dc, r += dr) {
        const id = at.get(`${c},${r}`);
        if (id) return id;
      }
      return null;
    };
    s.neighbors = { left: walk(-1, 0), right: walk(1, 0), up: walk(0, -1), down: walk(0, 1) };
  }
}

/** The detail sheet whose cell holds the point, or null when that tile was dropped. */
export function keyPlanTileAt(details: ReadonlyArray<PrintSheet>, x: number, y: number): PrintSheet | null {
  const first = details.find((s) => s.kind === 'detail' && s.keyPlan);
  if (!first) return null;
  const { xs, ys } = first.keyPlan!.cuts;
  const col = cellIndex(xs, x);
  const row = cellIndex(ys, y);
  if (col < 0 || row < 0) return null;
  return details.find((s) => s.kind === 'detail' && s.tile!.col === col && s.tile!.row === row) ?? null;
}

/** The cell between cuts that holds v (the last cut belongs to the last cell); −1 outside. */
export function cellIndex(cuts: ReadonlyArray<number>, v: number): number {
  if (v < cuts[0] || v > cuts[cuts.length - 1]) return -1;
  for (let i = 1; i < cuts.length; i += 1) if (v < cuts[i]) return i - 1;
  return cuts.length - 2;
}
