// The sheet around every drawing page: frame, reference grid bands, title block, page title and
// page number.
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { normalizeCartiglioVariant, REFERENCE_BAND_MM, rectHeight, rectWidth, sheetGeometry, type SheetGeometry } from '../sheet/geometry';
import { sheetText, type PageInfo } from '../sheet/titleBlockData';
import { drawFittedImage } from './images';
import { BLACK, drawText, INK, SLATE_400, SLATE_600, strokeStyle, type PdfDoc } from './pdfDoc';
import { drawPdfTitleBlock } from './titleBlock';

const FRAME_LINE = 0.35;
const TITLE_PT = 10.2;
const FOOTER_PT = 7.1;
const GRID_PT = 6.1;

/** Lettered bands along the top and bottom, numbered bands along the sides. */
export function drawPdfReferenceFrame(pdf: PdfDoc, geometry: SheetGeometry): void {
  const { frame, referenceGrid } = geometry;
  const band = REFERENCE_BAND_MM;
  strokeStyle(pdf, FRAME_LINE / 2);
  const style = { sizePt: GRID_PT, color: BLACK, align: 'center', baseline: 'middle' } as const;

  const x1 = frame.x1 + band;
  const x2 = frame.x2 - band;
  const cellW = (x2 - x1) / referenceGrid.cols.length;
  for (const [top, inner] of [
    [frame.y1, frame.y1 + band],
    [frame.y2 - band, frame.y2 - band],
  ] as const) {
    pdf.line(x1, inner, x2, inner);
    referenceGrid.cols.forEach((letter, i) => {
      const cx = x1 + i * cellW;
      if (i > 0) pdf.line(cx, top, cx, top + band);
      drawText(pdf, letter, cx + cellW / 2, top + band / 2, style);
    });
  }
  const cellH = rectHeight(frame) / referenceGrid.rows.length;
  for (const [left, inner] of [
    [frame.x1, frame.x1 + band],
    [frame.x2 - band, frame.x2 - band],
  ] as const) {
    pdf.line(inner, frame.y1, inner, frame.y2);
    referenceGrid.rows.forEach((number, i) => {
      const cy = frame.y1 + i * cellH;
      if (i > 0) pdf.line(left, cy, left + band, cy);
      drawText(pdf, number, left + band / 2, cy + cellH / 2, style);
    });
  }
}

export interface SheetFrameOptions {
  title?: string;
  titleBlock?: Partial<TitleBlock> | null;
  zoneLabel?: string | null;
  pageInfo?: PageInfo | null;
  logoSrc?: string | null;
  headerLogoSrc?: string | null;
  geometry?: SheetGeometry | null;
  footerText?: string | null;
  withCartiglio?: boolean;
}

export function drawPdfSheetFrame(pdf: PdfDoc, options: SheetFrameOptions): SheetGeometry {
  const { title, titleBlock, zoneLabel, pageInfo, logoSrc, headerLogoSrc, footerText, withCartiglio = true } = options;
  const geometry = options.geometry ?? sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: normalizeCartiglioVariant(titleBlock?.cartiglioVariant) });
  const { frame } = geometry;
  strokeStyle(pdf, FRAME_LINE);
  pdf.rect(frame.x1, frame.y1, rectWidth(frame), rectHeight(frame), 'S');
  drawPdfReferenceFrame(pdf, geometry);
  if (withCartiglio) drawPdfTitleBlock(pdf, { titleBlock, zoneLabel, logoSrc, geometry, sheetText: sheetText(pageInfo) });

  let titleX = frame.x1;
  if (headerLogoSrc && drawFittedImage(pdf, headerLogoSrc, { x: frame.x1, y: 1, w: 25, h: frame.y1 - 2 }, 'left')) titleX += 27;
  if (title) {
    drawText(pdf, title, titleX, frame.y1 / 2, { sizePt: TITLE_PT, bold: true, color: INK, baseline: 'middle', maxWidth: frame.x2 - titleX });
  }
  const hasPage = !!pageInfo && pageInfo.total > 0;
  if ((hasPage || footerText) && geometry.cartiglioVariant !== 'strip') {
    const text = footerText || translate('Foglio {0} di {1}', [pageInfo!.current, pageInfo!.total]);
    drawText(pdf, text, frame.x2, geometry.pageHeight - 5, { sizePt: FOOTER_PT, color: footerText ? SLATE_600 : SLATE_400, align: 'right' });
  }
  return geometry;
}
