// The technical sheet in millimetres (origin at the page's top-left corner): paper, frame, the
// lettered and numbered reference grid, the title block ("cartiglio") in one of three layouts and
// the drawing area that is left.
import { PAPER_FORMATS } from '../../project/captureWindows';
import type { Paper } from '../../project/records';

export type Orientation = 'landscape' | 'portrait';
export type CartiglioVariant = 'compact' | 'wide' | 'strip';

export interface Rect {
  x1: number;
  y1: number;
  x2: number;
  y2: number;
}

/** Long × short side of each paper, in mm. */
export const PAPER_SIZES: Readonly<Record<Paper, { long: number; short: number }>> = Object.freeze({
  A4: { long: 297, short: 210 },
  A3: { long: 420, short: 297 },
  A2: { long: 594, short: 420 },
  A1: { long: 841, short: 594 },
  A0: { long: 1189, short: 841 },
});

export const FRAME_MARGINS = Object.freeze({ left: 20, top: 10, right: 10, bottom: 10 });
export const INNER_FRAME_INSET = 5;
export const REFERENCE_BAND_MM = 5;
const COMPACT_CARTIGLIO = Object.freeze({ width: 180, height: 25, titleBand: 12 });
const MIN_FRAME_WIDTH: Readonly<Record<'wide' | 'strip', number>> = { wide: 290, strip: 340 };
const INFO_STRIP_GAP = 2;
const INFO_STRIP_MIN_WIDTH = 60;

/** Reference grid letters: the alphabet without J, K, W, X and Y. */
export const REFERENCE_GRID_LETTERS = 'ABCDEFGHILMNOPQRSTUVZ';

export interface LegendStripEntry {
  id?: string;
  label: string;
  color: string;
}

export interface LegendStripLayout {
  widthMm: number;
  heightMm: number;
  rows: number;
  title: { text: string; xMm: number; widthMm: number; ruleXMm: number };
  items: Array<{ entry: LegendStripEntry; xMm: number; row: number; textMm: number }>;
  separators: Array<{ xMm: number; row: number }>;
  more: { text: string; xMm: number; row: number } | null;
}

export interface SheetGeometry {
  paper: Paper;
  orientation: Orientation;
  pageWidth: number;
  pageHeight: number;
  frame: Rect;
  innerDrawingFrame: Rect;
  cartiglioVariant: CartiglioVariant;
  cartiglio: Rect;
  cartiglioBands: { titolo: Rect; metadati: Rect } | null;
  drawingArea: Rect;
  infoStrip: Rect | null;
  referenceGrid: { cols: string[]; rows: string[] };
  /** Placed above the title block, across its width, by `withLegendStrip`. */
  legendStrip?: (LegendStripLayout & { rect: Rect }) | null;
}

export const rectWidth = (r: Rect) => r.x2 - r.x1;
export const rectHeight = (r: Rect) => r.y2 - r.y1;

export function isPaper(value: unknown): value is Paper {
  return typeof value === 'string' && (PAPER_FORMATS as readonly string[]).includes(value);
}

/** An unknown paper counts as A3. */
export const normalizePaper = (value: unknown): Paper => (isPaper(value) ? value : 'A3');

export function normalizeCartiglioVariant(value: unknown): CartiglioVariant {
  return value === 'wide' || value === 'strip' ? value : 'compact';
}

/** Height of the full-width title blocks; the compact block has none. */
export function cartiglioStripHeight(variant: CartiglioVariant): number | null {
  return variant === 'wide' ? 13 : variant === 'strip' ? 20 : null;
}

/** Inset on every side, never narrower or lower than 1 mm. */
export function insetRect(r: Rect, d: number): Rect {
  const x1 = r.x1 + d;
  const y1 = r.y1 + d;
  return { x1, y1, x2: Math.max(x1 + 1, r.x2 - d), y2: Math.max(y1 + 1, r.y2 - d) };
}

export function pageSize(paper: Paper, orientation: Orientation): { pageWidth: number; pageHeight: number } {
  const { long, short } = PAPER_SIZES[paper];
  return orientation === 'portrait' ? { pageWidth: short, pageHeight: long } : { pageWidth: long, pageHeight: short };
}

/** Column i of the reference grid: single letters, then two ("AA" follows "Z"). */
export function referenceGridLetter(i: number): string {
  const n = REFERENCE_GRID_LETTERS.length;
  if (i < n) return REFERENCE_GRID_LETTERS[i];
  return REFERENCE_GRID_LETTERS[Math.floor(i / n) - 1] + REFERENCE_GRID_LETTERS[i % n];
}

function effectiveVariant(requested: CartiglioVariant, frameWidth: number): CartiglioVariant {
  if (requested === 'compact') return 'compact';
  return frameWidth >= MIN_FRAME_WIDTH[requested] ? requested : 'compact';
}

export interface SheetOptions {
  paper?: unknown;
  orientation?: unknown;
  cartiglioVariant?: unknown;
}

export function sheetGeometry({ paper: paperOption, orientation: orientationOption, cartiglioVariant }: SheetOptions = {}): SheetGeometry {
  const paper = normalizePaper(paperOption);
  const orientation: Orientation = orientationOption === 'portrait' ? 'portrait' : 'landscape';
  const { pageWidth, pageHeight } = pageSize(paper, orientation);
  const frame: Rect = { x1: FRAME_MARGINS.left, y1: FRAME_MARGINS.top, x2: pageWidth - FRAME_MARGINS.right, y2: pageHeight - FRAME_MARGINS.bottom };
  const innerDrawingFrame = insetRect(frame, INNER_FRAME_INSET);
  const variant = effectiveVariant(normalizeCartiglioVariant(cartiglioVariant), rectWidth(frame));
  const stripHeight = cartiglioStripHeight(variant);
  const cartiglio: Rect =
    stripHeight === null
      ? { x1: frame.x2 - COMPACT_CARTIGLIO.width, y1: frame.y2 - COMPACT_CARTIGLIO.height, x2: frame.x2, y2: frame.y2 }
      : { x1: frame.x1, y1: frame.y2 - stripHeight, x2: frame.x2, y2: frame.y2 };
  const cartiglioBands =
    variant === 'compact'
      ? {
          titolo: { ...cartiglio, y2: cartiglio.y1 + COMPACT_CARTIGLIO.titleBand },
          metadati: { ...cartiglio, y1: cartiglio.y1 + COMPACT_CARTIGLIO.titleBand },
        }
      : null;
  const drawingArea: Rect = { x1: innerDrawingFrame.x1, y1: innerDrawingFrame.y1, x2: innerDrawingFrame.x2, y2: cartiglio.y1 };
  const infoStripRect: Rect = { x1: innerDrawingFrame.x1, y1: cartiglio.y1, x2: cartiglio.x1 - INFO_STRIP_GAP, y2: innerDrawingFrame.y2 };
  const infoStrip = variant === 'compact' && rectWidth(infoStripRect) >= INFO_STRIP_MIN_WIDTH ? infoStripRect : null;
  const cols = Math.max(4, Math.round(rectWidth(frame) / 39));
  const rows = Math.max(4, Math.round(rectHeight(frame) / 46));
  return {
    paper,
    orientation,
    pageWidth,
    pageHeight,
    frame,
    innerDrawingFrame,
    cartiglioVariant: variant,
    cartiglio,
    cartiglioBands,
    drawingArea,
    infoStrip,
    referenceGrid: {
      cols: Array.from({ length: cols }, (_, i) => referenceGridLetter(i)),
      rows: Array.from({ length: rows }, (_, i) => String(i + 1)),
    },
  };
}

/** The paper whose sides match the page within 1 mm (else A3), portrait when higher than wide. */
export function paperFromPageSize({ pageWidth = 420, pageHeight = 297 }: { pageWidth?: number; pageHeight?: number } = {}): { paper: Paper; orientation: Orientation } {
  const long = Math.max(pageWidth, pageHeight);
  const short = Math.min(pageWidth, pageHeight);
  const paper = PAPER_FORMATS.find((p) => Math.abs(PAPER_SIZES[p].long - long) <= 1 && Math.abs(PAPER_SIZES[p].short - short) <= 1) ?? 'A3';
  return { paper, orientation: pageHeight > pageWidth ? 'portrait' : 'landscape' };
}

// Fixed A3 landscape values that the drawings and the on-screen sheet share.
export const A3_FRAME: Readonly<Rect> = Object.freeze({ x1: 20, y1: 10, x2: 410, y2: 287 });

export function a3DrawingArea(variant: unknown): Rect {
  const bottom = { compact: 262, wide: 274, strip: 267 }[normalizeCartiglioVariant(variant)];
  return { x1: 25, y1: 15, x2: 405, y2: bottom };
}

/** An A3 page's frame, inner frame, a safe rectangle to fit content in and a clip rectangle. */
export function printFrameGeometry(orientation: unknown) {
  const geometry = sheetGeometry({ paper: 'A3', orientation });
  return {
    frame: geometry.frame,
    innerFrame: geometry.innerDrawingFrame,
    safeFit: insetRect(geometry.innerDrawingFrame, 5),
    clip: insetRect(geometry.innerDrawingFrame, 2),
    referenceBandWidth: REFERENCE_BAND_MM,
  };
}
