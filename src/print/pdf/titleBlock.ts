// The title block in its three layouts: compact (two bands in the bottom-right corner), wide (one
// row across the frame) and strip (the strip template).
import { sourceText, translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { rectWidth, type Rect, type SheetGeometry } from '../sheet/geometry';
import { stripTitleBlockTemplate } from '../sheet/mmItems';
import { titleBlockData, type TitleBlockData } from '../sheet/titleBlockData';
import { drawMmItems } from './drawMmItems';
import { drawFittedImage } from './images';
import { drawText, fillRect, INK, SLATE_500, SLATE_600, strokeStyle, type PdfDoc } from './pdfDoc';

const OUTLINE = 0.35;
const NAME_PT = 11.9;
const ZONE_PT = 9.1;
const LABEL_PT = 6.2;
const VALUE_PT = 9.1;

function drawField(pdf: PdfDoc, x: number, top: number, width: number, height: number, label: string, value: string, withRule: boolean): void {
  if (withRule) pdf.line(x, top, x, top + height);
  drawText(pdf, translate(label).toUpperCase(), x + 1.5, top + 4, { sizePt: LABEL_PT, color: SLATE_500, maxWidth: width - 3 });
  drawText(pdf, value || '—', x + 1.5, top + 9, { sizePt: VALUE_PT, bold: true, color: INK, maxWidth: width - 3 });
}

/** Project name centred between two columns, raised when the zone line is shown under it. */
function drawTitleCell(pdf: PdfDoc, x1: number, x2: number, top: number, height: number, data: TitleBlockData): void {
  const middle = top + height / 2;
  const cx = (x1 + x2) / 2;
  const room = x2 - x1 - 4;
  drawText(pdf, data.projectName, cx, data.subtitle ? middle - 2.2 : middle, { sizePt: NAME_PT, bold: true, color: INK, align: 'center', baseline: 'middle', maxWidth: room });
  if (data.subtitle) drawText(pdf, data.subtitle, cx, middle + 2.6, { sizePt: ZONE_PT, color: SLATE_600, align: 'center', baseline: 'middle', maxWidth: room });
}

function drawCompact(pdf: PdfDoc, block: Rect, bands: { titolo: Rect; metadati: Rect }, data: TitleBlockData, logoSrc: string | null | undefined): void {
  const { titolo, metadati } = bands;
  const bandHeight = titolo.y2 - titolo.y1;
  drawFittedImage(pdf, logoSrc, { x: block.x1 + 2, y: titolo.y1 + 2, w: 36, h: bandHeight - 4 });
  pdf.line(block.x1 + 40, titolo.y1, block.x1 + 40, titolo.y2);
  const revisionX = block.x2 - 26;
  drawField(pdf, revisionX, titolo.y1, 26, bandHeight, sourceText('Revisione'), data.revision, true);
  drawTitleCell(pdf, block.x1 + 40, revisionX, titolo.y1, bandHeight, data);

  const metaHeight = metadati.y2 - metadati.y1;
  const fields: Array<[string, number, string]> = [
    [sourceText('Cliente'), 77, data.client],
    [sourceText('Progettista'), 77, data.drawnBy],
    [sourceText('Data'), 26, data.date],
  ];
  let x = metadati.x1;
  fields.forEach(([label, width, value], i) => {
    drawField(pdf, x, metadati.y1, width, metaHeight, label, value, i > 0);
    x += width;
  });
}

function drawWide(pdf: PdfDoc, block: Rect, data: TitleBlockData, logoSrc: string | null | undefined): void {
  const height = block.y2 - block.y1;
  drawFittedImage(pdf, logoSrc, { x: block.x1 + 2, y: block.y1 + 2, w: 31, h: height - 4 });
  pdf.line(block.x1 + 35, block.y1, block.x1 + 35, block.y2);
  const fields: Array<[string, number, string]> = [
    [sourceText('Cliente'), 70, data.client],
    [sourceText('Progettista'), 70, data.drawnBy],
    [sourceText('Revisione'), 25, data.revision],
    [sourceText('Data'), 30, data.date],
  ];
  let x = block.x2 - fields.reduce((sum, [, width]) => sum + width, 0);
  drawTitleCell(pdf, block.x1 + 35, x, block.y1, height, data);
  for (const [label, width, value] of fields) {
    drawField(pdf, x, block.y1, width, height, label, value, true);
    x += width;
  }
}

export interface TitleBlockOptions {
  titleBlock?: Partial<TitleBlock> | null;
  zoneLabel?: string | null;
  logoSrc?: string | null;
  geometry: SheetGeometry;
  sheetText?: string;
}

export function drawPdfTitleBlock(pdf: PdfDoc, { titleBlock, zoneLabel, logoSrc, geometry, sheetText }: TitleBlockOptions): void {
  const block = geometry.cartiglio;
  const data = titleBlockData(titleBlock, { zoneLabel, sheet: sheetText });
  if (geometry.cartiglioVariant === 'strip') {
    const height = block.y2 - block.y1;
    drawMmItems(pdf, stripTitleBlockTemplate({ width: rectWidth(block), height, data }), { ox: block.x1, oy: block.y1, images: { logo: logoSrc } });
    return;
  }
  fillRect(pdf, block.x1, block.y1, rectWidth(block), block.y2 - block.y1, [255, 255, 255]);
  strokeStyle(pdf, OUTLINE);
  pdf.rect(block.x1, block.y1, rectWidth(block), block.y2 - block.y1, 'S');
  if (geometry.cartiglioVariant === 'compact' && geometry.cartiglioBands) {
    pdf.line(block.x1, geometry.cartiglioBands.metadati.y1, block.x2, geometry.cartiglioBands.metadati.y1);
    drawCompact(pdf, block, geometry.cartiglioBands, data, logoSrc);
  } else {
    drawWide(pdf, block, data, logoSrc);
  }
}
