// Texts of a captured sheet that the PDF carries as text rather than as pixels, so that a reader
// can find, copy and read them sharply: the elements marked `data-pdf-text` are left out of the
// bitmap and written at their own place, in their own size, weight and colour.
import { drawText, type PdfDoc, type Rgb } from '../pdf/pdfDoc';

export const PDF_TEXT_ATTRIBUTE = 'data-pdf-text';
const PT_PER_CSS_PX = 72 / 96;

export interface MarkedText {
  text: string;
  /** In mm from the sheet's top-left corner. */
  box: { x: number; y: number; w: number; h: number };
  sizePt: number;
  bold: boolean;
  color: Rgb;
}

function cssColor(value: string): Rgb {
  const m = /rgba?\(\s*(\d+)[\s,]+(\d+)[\s,]+(\d+)/.exec(value);
  return m ? [Number(m[1]), Number(m[2]), Number(m[3])] : [0, 0, 0];
}

/** The marked texts of a mounted sheet, measured where the sheet lays them out. */
export function markedTexts(sheet: Element, boxInSheet: (element: Element, sheet: Element) => MarkedText['box']): MarkedText[] {
  return [...sheet.querySelectorAll<HTMLElement>(`[${PDF_TEXT_ATTRIBUTE}]`)].flatMap((element) => {
    const text = (element.textContent ?? '').trim();
    if (!text) return [];
    const style = getComputedStyle(element);
    const sizePx = parseFloat(style.fontSize);
    return [{ text, box: boxInSheet(element, sheet), sizePt: (Number.isFinite(sizePx) ? sizePx : 12) * PT_PER_CSS_PX, bold: Number(style.fontWeight) >= 600, color: cssColor(style.color) }];
  });
}

/** Hides the marked texts in the capture's copy of the page; they are written as text instead. */
export function hideMarkedTexts(copy: Document): void {
  for (const element of copy.querySelectorAll<HTMLElement>(`[${PDF_TEXT_ATTRIBUTE}]`)) element.style.visibility = 'hidden';
}

export function drawMarkedTexts(pdf: PdfDoc, texts: ReadonlyArray<MarkedText>): void {
  for (const { text, box, sizePt, bold, color } of texts) {
    drawText(pdf, text, box.x, box.y + box.h / 2, { sizePt, bold, color, baseline: 'middle', maxWidth: box.w + sizePt / 2 });
  }
}
