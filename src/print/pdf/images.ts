// Images on a PDF page: the format a data URL carries, and fitting one into a box without
// enlarging it.
import type { PdfDoc } from './pdfDoc';

export function isDataUrl(src: unknown): src is string {
  return typeof src === 'string' && src.startsWith('data:');
}

/** JPEG when the data URL says jpeg or jpg, else its own type (png, webp), else PNG. */
export function imageFormatOf(src: string): 'JPEG' | 'PNG' | 'WEBP' {
  const type = /^data:image\/([a-z0-9.+-]+)[;,]/i.exec(src)?.[1]?.toLowerCase() ?? '';
  if (type === 'jpeg' || type === 'jpg') return 'JPEG';
  if (type === 'webp') return 'WEBP';
  return 'PNG';
}

export interface ImageBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

const MM_PER_CSS_PX = 25.4 / 96;

/**
 * Fitted without enlarging past the image's own size (its pixels read as CSS pixels) and centred,
 * or held at the box's left edge. An image the writer cannot read is left out.
 */
export function drawFittedImage(pdf: PdfDoc, src: string | null | undefined, box: ImageBox, align: 'center' | 'left' = 'center'): boolean {
  if (!isDataUrl(src) || box.w <= 0 || box.h <= 0) return false;
  try {
    const format = imageFormatOf(src);
    const props = pdf.getImageProperties(src);
    const width = props.width * MM_PER_CSS_PX;
    const height = props.height * MM_PER_CSS_PX;
    if (!(width > 0 && height > 0)) return false;
    const scale = Math.min(box.w / width, box.h / height, 1);
    const w = width * scale;
    const h = height * scale;
    const x = align === 'left' ? box.x : box.x + (box.w - w) / 2;
    pdf.addImage(src, format, x, box.y + (box.h - h) / 2, w, h);
    return true;
  } catch {
    return false;
  }
}
