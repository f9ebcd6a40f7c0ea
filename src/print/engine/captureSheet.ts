// A mounted sheet onto a PDF page: the sheet as a bitmap, with the layers that should not be a
// bitmap taken out of it: SVGs marked `data-pdf-vector` are drawn as vectors over the capture,
// and canvases and images marked as bitmap layers are placed at their own resolution under a
// transparent capture, clipped to the drawing area; texts marked `data-pdf-text` are written as text.
import { translate } from '../../i18n';
import type { PdfDoc } from '../pdf/pdfDoc';
import { timedStep } from './exportTiming';
import { fetchFontBase64, INTER_FACES } from './interFont';
import { loadPdfLibraries } from './pdfLibraries';
import { drawMarkedTexts, hideMarkedTexts, markedTexts, type MarkedText } from './pdfTexts';
import { loadDecodedImage, ImageLoadError, waitForSheetReady } from './sheetReady';
import { withPdfSvgFixups } from './svgFixups';

export const CSS_PX_PER_MM = 96 / 25.4;
const JPEG_QUALITY = 0.92;
// Browsers refuse canvases beyond these: the capture scale gives way first.
export const CANVAS_MAX_PIXELS = 2 ** 25;
export const CANVAS_MAX_SIDE = 16_384;

export interface MmBox {
  x: number;
  y: number;
  w: number;
  h: number;
}

/** The element's box in mm relative to the sheet's top-left corner. */
function boxInSheet(element: Element, sheet: Element): MmBox {
  const s = sheet.getBoundingClientRect();
  const r = element.getBoundingClientRect();
  return { x: (r.left - s.left) / CSS_PX_PER_MM, y: (r.top - s.top) / CSS_PX_PER_MM, w: r.width / CSS_PX_PER_MM, h: r.height / CSS_PX_PER_MM };
}

export interface VectorLayer {
  svg: SVGSVGElement;
  box: MmBox;
}

export function vectorLayers(sheet: Element): VectorLayer[] {
  return [...sheet.querySelectorAll<SVGSVGElement>('svg[data-pdf-vector]')].map((svg) => ({ svg, box: boxInSheet(svg, sheet) }));
}

/** The vector layers drawn at their boxes; used over captures and by pages drawn from a mounted sheet. */
export async function drawVectorLayers(pdf: PdfDoc, layers: ReadonlyArray<VectorLayer>): Promise<void> {
  if (layers.length === 0) return;
  const { svg2pdf } = await loadPdfLibraries();
  await timedStep('svg2pdf', async () => {
    for (const { svg, box } of layers) {
      // The SVG drawing assumes the writer's initial colours and sets only what differs from them.
      pdf.setTextColor(0, 0, 0);
      pdf.setFillColor(0, 0, 0);
      pdf.setDrawColor(0, 0, 0);
      await withPdfSvgFixups(svg, () => svg2pdf(svg, pdf, { x: box.x, y: box.y, width: box.w, height: box.h }));
    }
  });
}

/** The capture scale, lowered so the canvas stays within what browsers allow. */
export function captureScale(widthPx: number, heightPx: number, wanted: number): number {
  if (!(widthPx > 0 && heightPx > 0)) return wanted;
  return Math.min(wanted, Math.sqrt(CANVAS_MAX_PIXELS / (widthPx * heightPx)), CANVAS_MAX_SIDE / widthPx, CANVAS_MAX_SIDE / heightPx);
}

interface Clip {
  x: number;
  y: number;
  w: number;
  h: number;
  regionW: number;
  regionH: number;
}

function readClip(element: Element, attribute: string): Clip | null {
  const raw = element.getAttribute(attribute);
  if (!raw) return null;
  try {
    const c = JSON.parse(raw) as Partial<Clip>;
    const values = [c.x, c.y, c.w, c.h, c.regionW, c.regionH];
    return values.every((v) => typeof v === 'number' && Number.isFinite(v)) && c.regionW! > 0 && c.regionH! > 0 && c.w! > 0 && c.h! > 0 ? (c as Clip) : null;
  } catch {
    return null;
  }
}

/** The clip as fractions of the shown box, after a quarter turn clockwise `turns` times. */
function clipFractions(clip: Clip | null, rotation: number): { x1: number; y1: number; x2: number; y2: number } {
  if (!clip) return { x1: 0, y1: 0, x2: 1, y2: 1 };
  const u1 = clip.x / clip.regionW;
  const u2 = (clip.x + clip.w) / clip.regionW;
  const v1 = clip.y / clip.regionH;
  const v2 = (clip.y + clip.h) / clip.regionH;
  switch (((Math.round(rotation / 90) % 4) + 4) % 4) {
    case 1:
      return { x1: 1 - v2, y1: u1, x2: 1 - v1, y2: u2 };
    case 2:
      return { x1: 1 - u2, y1: 1 - v2, x2: 1 - u1, y2: 1 - v1 };
    case 3:
      return { x1: v1, y1: 1 - u2, x2: v2, y2: 1 - u1 };
    default:
      return { x1: u1, y1: v1, x2: u2, y2: v2 };
  }
}

/** The source cut to its clip and turned, as a PNG data URL. */
function redraw(source: CanvasImageSource, sourceW: number, sourceH: number, clip: Clip | null, rotation: number): string {
  const sx = clip ? (clip.x / clip.regionW) * sourceW : 0;
  const sy = clip ? (clip.y / clip.regionH) * sourceH : 0;
  const sw = clip ? (clip.w / clip.regionW) * sourceW : sourceW;
  const sh = clip ? (clip.h / clip.regionH) * sourceH : sourceH;
  const radians = (rotation * Math.PI) / 180;
  const cos = Math.abs(Math.cos(radians));
  const sin = Math.abs(Math.sin(radians));
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(sw * cos + sh * sin));
  canvas.height = Math.max(1, Math.round(sw * sin + sh * cos));
  const ctx = canvas.getContext('2d')!;
  ctx.translate(canvas.width / 2, canvas.height / 2);
  ctx.rotate(radians);
  ctx.drawImage(source, sx, sy, sw, sh, -sw / 2, -sh / 2, sw, sh);
  return canvas.toDataURL('image/png');
}

interface BitmapLayer {
  data: string;
  format: 'PNG' | 'JPEG';
  box: MmBox;
}

function placedBox(element: Element, sheet: Element, clip: Clip | null, rotation: number): MmBox {
  const box = boxInSheet(element, sheet);
  const f = clipFractions(clip, rotation);
  return { x: box.x + f.x1 * box.w, y: box.y + f.y1 * box.h, w: (f.x2 - f.x1) * box.w, h: (f.y2 - f.y1) * box.h };
}

async function bitmapLayers(sheet: Element): Promise<BitmapLayer[]> {
  const layers: BitmapLayer[] = [];
  for (const canvas of sheet.querySelectorAll<HTMLCanvasElement>('canvas[data-pdf-cad-canvas]')) {
    const clip = readClip(canvas, 'data-pdf-cad-clip');
    const rotation = Number(canvas.getAttribute('data-pdf-cad-rotation')) || 0;
    if (canvas.width === 0 || canvas.height === 0) continue;
    const data = clip || rotation ? redraw(canvas, canvas.width, canvas.height, clip, rotation) : canvas.toDataURL('image/png');
    layers.push({ data, format: 'PNG', box: placedBox(canvas, sheet, clip, rotation) });
  }
  for (const image of sheet.querySelectorAll<HTMLImageElement>('img[data-pdf-raster-image]')) {
    const src = image.currentSrc || image.getAttribute('src') || '';
    let decoded: HTMLImageElement;
    try {
      decoded = await loadDecodedImage(src);
    } catch {
      throw new ImageLoadError(translate("Impossibile decodificare un'immagine necessaria all'esportazione PDF ({0})", [`${src.slice(0, 60)}…`]));
    }
    const clip = readClip(image, 'data-pdf-raster-clip');
    const rotation = Number(image.getAttribute('data-pdf-raster-rotation')) || 0;
    const box = placedBox(image, sheet, clip, rotation);
    if (clip || rotation || !src.startsWith('data:')) {
      layers.push({ data: redraw(decoded, decoded.naturalWidth, decoded.naturalHeight, clip, rotation), format: 'PNG', box });
    } else {
      layers.push({ data: src, format: /^data:image\/jpe?g[;,]/i.test(src) ? 'JPEG' : 'PNG', box });
    }
  }
  return layers;
}

function fontFaceCss(regular: string, bold: string): string {
  return (
    `@font-face{font-family:'Inter';font-weight:400;src:url(data:font/ttf;base64,${regular}) format('truetype')}` +
    `@font-face{font-family:'Inter';font-weight:700;src:url(data:font/ttf;base64,${bold}) format('truetype')}`
  );
}

/** Linked style sheets become inline copies in the capture's document copy. */
function inlineStyleSheets(copy: Document): void {
  const rulesByHref = new Map<string, string>();
  for (const sheet of document.styleSheets) {
    if (!sheet.href) continue;
    try {
      rulesByHref.set(sheet.href, [...sheet.cssRules].map((rule) => rule.cssText).join('\n'));
    } catch {
      // A sheet whose rules cannot be read stays linked.
    }
  }
  for (const link of copy.querySelectorAll<HTMLLinkElement>('link[rel="stylesheet"]')) {
    const css = rulesByHref.get(link.href);
    if (css === undefined) continue;
    const style = copy.createElement('style');
    style.textContent = css;
    link.replaceWith(style);
  }
}

async function prepareCopy(copy: Document, copiedSheet: HTMLElement | undefined, fontCss: string, withBitmapLayers: boolean): Promise<void> {
  inlineStyleSheets(copy);
  hideMarkedTexts(copy);
  await Promise.all(['400', '500', '600', '700'].map((weight) => copy.fonts?.load(`${weight} 12px Inter`).catch(() => undefined)));
  for (const svg of copy.querySelectorAll('svg')) {
    if (!svg.querySelector('text')) continue;
    const style = copy.createElementNS('http://www.w3.org/2000/svg', 'style');
    style.textContent = `${fontCss}svg{font-family:'Inter','Helvetica Neue',Helvetica,Arial,sans-serif}`;
    svg.insertBefore(style, svg.firstChild);
  }
  if (!withBitmapLayers) return;
  copy.body.style.background = 'transparent';
  // The sheet's own white would cover the bitmaps placed under the capture.
  if (copiedSheet) copiedSheet.style.background = 'transparent';
  for (const surface of copy.querySelectorAll<HTMLElement>('[data-pdf-canvas-surface]')) surface.style.background = 'transparent';
  for (const hidden of copy.querySelectorAll<HTMLElement>('canvas[data-pdf-cad-canvas], img[data-pdf-raster-image]')) hidden.style.visibility = 'hidden';
}

/** An optional image that never loaded: the copy would wait for it for ever, and it shows nothing. */
function isUnloadedImage(element: Element): boolean {
  return element instanceof HTMLImageElement && !(element.complete && element.naturalWidth > 0);
}

function usableClip(sheet: Element): MmBox | null {
  const area = sheet.querySelector('.print-usable-area');
  if (!area) return null;
  const box = boxInSheet(area, sheet);
  const inset = 5 + 2;
  return { x: box.x + inset, y: box.y + inset, w: Math.max(1, box.w - 2 * inset), h: Math.max(1, box.h - 2 * inset) };
}

export async function captureSheet(pdf: PdfDoc, sheet: HTMLElement): Promise<void> {
  const { html2canvas } = await loadPdfLibraries();
  const sheetRect = sheet.getBoundingClientRect();
  const pageWidth = pdf.internal.pageSize.getWidth();
  const pageHeight = pdf.internal.pageSize.getHeight();

  const layers = vectorLayers(sheet);
  const removed = layers.map(({ svg }) => {
    const fragment = document.createDocumentFragment();
    while (svg.firstChild) fragment.append(svg.firstChild);
    return fragment;
  });
  const restore = () =>
    layers.forEach(({ svg }, i) => {
      if (removed[i].childNodes.length > 0) svg.append(removed[i]);
    });
  let canvas: HTMLCanvasElement;
  let bitmaps: BitmapLayer[];
  let clip: MmBox | null;
  let texts: MarkedText[];
  try {
    const scale = captureScale(sheetRect.width, sheetRect.height, layers.length > 0 ? 2 : 3);
    // The contents are out while the sheet waits, so only images of the bitmap remain to wait for.
    await waitForSheetReady(sheet);
    clip = usableClip(sheet);
    texts = markedTexts(sheet, boxInSheet);
    bitmaps = await bitmapLayers(sheet);
    const [regular, bold] = await Promise.all(INTER_FACES.map((face) => fetchFontBase64(face.url)));
    await Promise.all(['400', '700'].map((weight) => document.fonts?.load(`${weight} 12px Inter`).catch(() => undefined)));
    const fontCss = fontFaceCss(regular, bold);
    canvas = await timedStep('pageToBitmap', () =>
      html2canvas(sheet, {
        scale,
        useCORS: true,
        logging: false,
        backgroundColor: bitmaps.length > 0 ? null : '#ffffff',
        ignoreElements: (element: Element) => (document.body.contains(element) && !element.contains(sheet) && !sheet.contains(element)) || isUnloadedImage(element),
        onclone: (copy: Document, copiedSheet?: HTMLElement) => prepareCopy(copy, copiedSheet, fontCss, bitmaps.length > 0),
      }),
    );
  } finally {
    restore();
  }

  await timedStep('addPageImage', () => {
    if (bitmaps.length > 0) {
      pdf.saveGraphicsState();
      if (clip) {
        pdf.rect(clip.x, clip.y, clip.w, clip.h, null);
        pdf.clip();
        pdf.discardPath();
      }
      for (const layer of bitmaps) pdf.addImage(layer.data, layer.format, layer.box.x, layer.box.y, layer.box.w, layer.box.h);
      pdf.restoreGraphicsState();
      pdf.addImage(canvas.toDataURL('image/png'), 'PNG', 0, 0, pageWidth, pageHeight);
    } else {
      pdf.addImage(canvas.toDataURL('image/jpeg', JPEG_QUALITY), 'JPEG', 0, 0, pageWidth, pageHeight);
    }
  });
  await drawVectorLayers(pdf, layers);
  drawMarkedTexts(pdf, texts);
}
