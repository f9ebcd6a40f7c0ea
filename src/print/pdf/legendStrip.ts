// The signal legend strip above the title block.
import type { SheetGeometry } from '../sheet/geometry';
import { BLACK, drawText, fillRect, hexToRgb, mmToPt, setFill, SLATE_400, SLATE_500, strokeStyle, type PdfDoc } from './pdfDoc';

const ITEM_MM = 2.2;
const MORE_MM = 2;

export function drawPdfLegendStrip(pdf: PdfDoc, geometry: SheetGeometry): void {
  const strip = geometry.legendStrip;
  if (!strip) return;
  const { rect } = strip;
  const height = rect.y2 - rect.y1;
  fillRect(pdf, rect.x1, rect.y1, rect.x2 - rect.x1, height, [255, 255, 255]);
  strokeStyle(pdf, 0.35);
  pdf.line(rect.x1, rect.y1, rect.x2, rect.y1);
  if (geometry.cartiglioVariant === 'compact') pdf.line(rect.x1, rect.y1, rect.x1, rect.y2);

  const rowCentre = (row: number) => rect.y1 + 1 + row * 3 + 1.5;
  drawText(pdf, strip.title.text, rect.x1 + strip.title.xMm, rowCentre(0), { sizePt: mmToPt(ITEM_MM), bold: true, color: BLACK, baseline: 'middle' });
  strokeStyle(pdf, 0.2, SLATE_400);
  pdf.line(rect.x1 + strip.title.ruleXMm, rect.y1 + 1, rect.x1 + strip.title.ruleXMm, rect.y2 - 1);
  strokeStyle(pdf, 0.2, [203, 213, 225]);
  for (const separator of strip.separators) {
    const cy = rowCentre(separator.row);
    pdf.line(rect.x1 + separator.xMm, cy - 1.1, rect.x1 + separator.xMm, cy + 1.1);
  }
  for (const item of strip.items) {
    const cy = rowCentre(item.row);
    setFill(pdf, hexToRgb(item.entry.color) ?? SLATE_400);
    pdf.circle(rect.x1 + item.xMm + 1, cy, 1, 'F');
    drawText(pdf, item.entry.label, rect.x1 + item.xMm + 3, cy, { sizePt: mmToPt(ITEM_MM), color: BLACK, baseline: 'middle', maxWidth: item.textMm });
  }
  if (strip.more) {
    drawText(pdf, strip.more.text, rect.x1 + strip.more.xMm, rowCentre(strip.more.row), { sizePt: mmToPt(MORE_MM), color: SLATE_500, baseline: 'middle' });
  }
}
