// Table pages: the page header (logos, title, page number) and a plain table whose column widths
// are shares of the space between two margins. Cells are single lines cut with an ellipsis.
import { translate } from '../../i18n';
import type { PageInfo } from '../sheet/titleBlockData';
import { drawFittedImage } from './images';
import { drawText, fillRect, hexToRgb, INK, SLATE_400, SLATE_500, strokeStyle, type PdfDoc, type Rgb } from './pdfDoc';

const A3_RIGHT = 410;
const HEADER_BLUE: Rgb = [29, 78, 216];
const STRIPE: Rgb = [248, 250, 252];
const RULE: Rgb = [226, 232, 240];
const WHITE: Rgb = [255, 255, 255];
const PAD_Y = 1;
const PAD_X = 1.2;
const MM_PER_PT = 25.4 / 72;

export interface TableHeaderOptions {
  title: string;
  subtitle?: string | null;
  zoneLabel?: string | null;
  pageInfo?: PageInfo | null;
  logoSrc?: string | null;
  customerLogoSrc?: string | null;
}

/** The head of a table page on A3 landscape. */
export function drawPdfTableHeader(pdf: PdfDoc, { title, subtitle, zoneLabel, pageInfo, logoSrc, customerLogoSrc }: TableHeaderOptions): void {
  const hasLogo = drawFittedImage(pdf, logoSrc, { x: 10, y: 0, w: 30, h: 14 }, 'left');
  const hasCustomerLogo = drawFittedImage(pdf, customerLogoSrc, { x: 380, y: 0, w: 30, h: 14 });
  const x = hasLogo ? 42 : 10;
  const room = A3_RIGHT - x - (hasCustomerLogo ? 34 : 4);
  const heading = zoneLabel ? translate('{0} — Zona: {1}', [title, zoneLabel]) : title;
  drawText(pdf, heading, x, subtitle ? 5.2 : 7, { sizePt: 10.2, bold: true, color: INK, maxWidth: room });
  if (subtitle) drawText(pdf, subtitle, x, 10, { sizePt: 7.1, color: SLATE_500, maxWidth: room });
  if (pageInfo && pageInfo.total > 0) {
    drawText(pdf, translate('Foglio {0} di {1}', [pageInfo.current, pageInfo.total]), A3_RIGHT, 292, { sizePt: 7.1, color: SLATE_400, align: 'right' });
  }
}

export interface PdfTableColumn {
  key: string;
  label: string;
  width?: number;
  align?: 'left' | 'right';
}

export type PdfCell = string | number | null | undefined;
/**
 * A row is its cells by column key, or that with a style of its own: a fill, a text colour, bold
 * text, a coloured bottom line, and a first cell spanning columns.
 */
export type PdfTableRow =
  | Readonly<Record<string, PdfCell>>
  | { cells: Readonly<Record<string, PdfCell>>; fill?: string | null; color?: string | null; bold?: boolean; underline?: string | null; span?: number };

interface StyledRow {
  cells: Readonly<Record<string, PdfCell>>;
  fill: Rgb | null;
  color: Rgb | null;
  bold: boolean;
  underline: Rgb | null;
  span: number;
}

function styledRow(row: PdfTableRow): StyledRow {
  if (typeof (row as { cells?: unknown }).cells === 'object' && (row as { cells?: unknown }).cells !== null) {
    const r = row as Exclude<PdfTableRow, Readonly<Record<string, PdfCell>>>;
    return { cells: r.cells, fill: hexToRgb(r.fill), color: hexToRgb(r.color), bold: !!r.bold, underline: hexToRgb(r.underline), span: Math.max(1, Math.floor(r.span ?? 1)) };
  }
  return { cells: row as Readonly<Record<string, PdfCell>>, fill: null, color: null, bold: false, underline: null, span: 1 };
}

const cellText = (value: PdfCell) => (value === null || value === undefined ? '' : String(value));

export interface TableOptions {
  startY: number;
  marginX1: number;
  marginX2: number;
  columns: ReadonlyArray<PdfTableColumn>;
  rows: ReadonlyArray<PdfTableRow>;
  fontSize?: number;
}

/** Draws the header row and the rows; returns the y below the table. */
export function drawPdfTable(pdf: PdfDoc, { startY, marginX1, marginX2, columns, rows, fontSize = 6 }: TableOptions): number {
  if (columns.length === 0) return startY;
  const shares = columns.map((c) => (typeof c.width === 'number' && c.width > 0 ? c.width : 1));
  const totalShare = shares.reduce((a, b) => a + b, 0);
  const span = marginX2 - marginX1;
  const widths = shares.map((s) => (s / totalShare) * span);
  const lefts = widths.map((_, i) => marginX1 + widths.slice(0, i).reduce((a, b) => a + b, 0));
  const rowHeight = fontSize * MM_PER_PT * 1.25 + 2 * PAD_Y;

  const drawCells = (texts: string[], top: number, style: { bold?: boolean; color: Rgb }, spanFirst = 1) => {
    for (let i = 0; i < columns.length; i += i === 0 ? spanFirst : 1) {
      const width = i === 0 ? widths.slice(0, spanFirst).reduce((a, b) => a + b, 0) : widths[i];
      const right = columns[i].align === 'right' && !(i === 0 && spanFirst > 1);
      const x = right ? lefts[i] + width - PAD_X : lefts[i] + PAD_X;
      drawText(pdf, texts[i], x, top + rowHeight / 2, { sizePt: fontSize, bold: style.bold, color: style.color, align: right ? 'right' : 'left', baseline: 'middle', maxWidth: width - 2 * PAD_X });
    }
  };

  let y = startY;
  fillRect(pdf, marginX1, y, span, rowHeight, HEADER_BLUE);
  drawCells(columns.map((c) => c.label), y, { bold: true, color: WHITE });
  strokeStyle(pdf, 0.35, HEADER_BLUE);
  pdf.line(marginX1, y + rowHeight, marginX2, y + rowHeight);
  y += rowHeight;

  rows.forEach((row, index) => {
    const { cells, fill, color, bold, underline, span: spanFirst } = styledRow(row);
    const background = fill ?? (index % 2 === 1 && spanFirst === 1 ? STRIPE : null);
    if (background) fillRect(pdf, marginX1, y, span, rowHeight, background);
    drawCells(columns.map((c) => cellText(cells[c.key])), y, { color: color ?? INK, bold }, Math.min(spanFirst, columns.length));
    if (underline) strokeStyle(pdf, 0.5, underline);
    else strokeStyle(pdf, 0.1, RULE);
    pdf.line(marginX1, y + rowHeight, marginX2, y + rowHeight);
    y += rowHeight;
  });
  return y;
}
