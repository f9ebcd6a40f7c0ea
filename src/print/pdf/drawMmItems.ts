// A millimetre display list drawn into the PDF at an origin.
import { MM_DEFAULTS, type MmItem } from '../sheet/mmItems';
import { drawFittedImage } from './images';
import { BLACK, drawText, fillRect, hexToRgb, mmToPt, strokeStyle, type PdfDoc } from './pdfDoc';

export function drawMmItems(pdf: PdfDoc, items: ReadonlyArray<MmItem>, { ox = 0, oy = 0, images = {} }: { ox?: number; oy?: number; images?: Readonly<Record<string, string | null | undefined>> } = {}): void {
  for (const item of items) {
    switch (item.type) {
      case 'line':
        strokeStyle(pdf, item.lw ?? MM_DEFAULTS.lineWidth);
        pdf.line(ox + item.x1, oy + item.y1, ox + item.x2, oy + item.y2);
        break;
      case 'rect': {
        if (item.fill) {
          fillRect(pdf, ox + item.x, oy + item.y, item.w, item.h, hexToRgb(item.fill) ?? BLACK);
        }
        if (item.stroke) {
          strokeStyle(pdf, item.lw ?? MM_DEFAULTS.lineWidth);
          pdf.rect(ox + item.x, oy + item.y, item.w, item.h, 'S');
        }
        break;
      }
      case 'text': {
        const pad = item.pad ?? MM_DEFAULTS.pad;
        const align = item.align ?? 'left';
        const x = align === 'center' ? item.x + item.w / 2 : align === 'right' ? item.x + item.w - pad : item.x + pad;
        drawText(pdf, item.text, ox + x, oy + item.y + item.h / 2, {
          sizePt: mmToPt(item.size ?? MM_DEFAULTS.textSize),
          bold: item.bold,
          color: hexToRgb(item.color ?? MM_DEFAULTS.textColor) ?? BLACK,
          align,
          baseline: 'middle',
          maxWidth: item.w - 2 * pad,
        });
        break;
      }
      case 'image':
        drawFittedImage(pdf, images[item.key], { x: ox + item.x, y: oy + item.y, w: item.w, h: item.h });
        break;
    }
  }
}
