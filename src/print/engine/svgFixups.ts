// What an SVG needs before the PDF writer's SVG drawing sees it, applied only for the draw and
// undone afterwards:
// - text without a family of its own gets Inter (else the writer falls back to Times);
// - text weights become one of the two embedded faces, 600 and above bold, as CSS picks faces;
// - text loses its halo stroke, and a central or middle baseline is turned into a dy shift,
//   since the writer draws every text on its alphabetic baseline;
// - images that are not data URLs are handed over as data URLs: the writer would fetch them,
//   which the page's policy refuses for blob: URLs.
import { loadDecodedImage, svgImageHref } from './sheetReady';

const CENTRAL_SHIFT = 0.36328125;
const MIDDLE_SHIFT = 0.2734375;
const XLINK = 'http://www.w3.org/1999/xlink';

type Undo = () => void;

function keepAttribute(element: Element, name: string, undo: Undo[]): void {
  const had = element.hasAttribute(name);
  const previous = element.getAttribute(name);
  undo.push(() => (had ? element.setAttribute(name, previous!) : element.removeAttribute(name)));
}

function keepStyle(element: SVGElement, undo: Undo[]): void {
  keepAttribute(element, 'style', undo);
}

function hasOwnFamily(text: Element, svg: Element): boolean {
  for (let node: Element | null = text; node; node = node.parentElement) {
    if (node.getAttribute('font-family') || (node as SVGElement).style?.fontFamily) return true;
    if (node === svg) break;
  }
  return false;
}

function numericWeight(weight: string): number {
  if (weight === 'bold' || weight === 'bolder') return 700;
  const n = Number.parseFloat(weight);
  return Number.isFinite(n) ? n : 400;
}

function shiftedDy(dy: string | null, delta: number, fontSize: number): string {
  const first = (dy ?? '').trim().split(/[\s,]+/)[0] ?? '';
  const value = first.endsWith('em') ? Number.parseFloat(first) * fontSize : Number.parseFloat(first);
  return String((Number.isFinite(value) ? value : 0) + delta);
}

function fixTexts(svg: SVGSVGElement, undo: Undo[]): void {
  // Every style is read before anything is written, so the page computes styles once, not per text.
  const texts = [...svg.querySelectorAll<SVGElement>('text, tspan')].map((text) => {
    const computed = getComputedStyle(text);
    return { text, weight: computed.fontWeight, baseline: text.getAttribute('dominant-baseline') || computed.dominantBaseline, fontSize: Number.parseFloat(computed.fontSize) || 16 };
  });
  for (const { text, weight, baseline, fontSize } of texts) {
    keepStyle(text, undo);
    keepAttribute(text, 'font-weight', undo);
    text.style.removeProperty('font-weight');
    text.setAttribute('font-weight', numericWeight(weight) >= 600 ? 'bold' : 'normal');
    if (text.tagName.toLowerCase() !== 'text') continue;
    if (!hasOwnFamily(text, svg)) {
      keepAttribute(text, 'font-family', undo);
      text.setAttribute('font-family', 'Inter');
    }
    keepAttribute(text, 'stroke', undo);
    keepAttribute(text, 'paint-order', undo);
    text.removeAttribute('stroke');
    text.removeAttribute('paint-order');
    text.style.removeProperty('stroke');
    text.style.removeProperty('paint-order');
    const shift = baseline === 'central' ? CENTRAL_SHIFT : baseline === 'middle' ? MIDDLE_SHIFT : 0;
    if (shift) {
      keepAttribute(text, 'dy', undo);
      text.setAttribute('dy', shiftedDy(text.getAttribute('dy'), shift * fontSize, fontSize));
    }
  }
}

const dataUrlCache = new Map<string, Promise<string>>();

/** An image the page can show, as a PNG data URL drawn from its decoded pixels. */
export function imageAsDataUrl(src: string): Promise<string> {
  let pending = dataUrlCache.get(src);
  if (!pending) {
    pending = loadDecodedImage(src).then((image) => {
      const canvas = document.createElement('canvas');
      canvas.width = image.naturalWidth;
      canvas.height = image.naturalHeight;
      canvas.getContext('2d')!.drawImage(image, 0, 0);
      return canvas.toDataURL('image/png');
    });
    pending.catch(() => dataUrlCache.delete(src));
    dataUrlCache.set(src, pending);
  }
  return pending;
}

async function fixImages(svg: SVGSVGElement, undo: Undo[]): Promise<void> {
  for (const image of svg.querySelectorAll('image')) {
    const href = svgImageHref(image);
    if (!href || href.startsWith('data:')) continue;
    const dataUrl = await imageAsDataUrl(href);
    keepAttribute(image, 'href', undo);
    if (image.hasAttributeNS(XLINK, 'href')) {
      const previous = image.getAttributeNS(XLINK, 'href')!;
      undo.push(() => image.setAttributeNS(XLINK, 'xlink:href', previous));
      image.removeAttributeNS(XLINK, 'href');
    }
    image.setAttribute('href', dataUrl);
  }
}

/** A viewBox in CSS pixels where the SVG has none, so that it scales into its box in the PDF. */
function fixViewBox(svg: SVGSVGElement, undo: Undo[]): void {
  if (svg.hasAttribute('viewBox')) return;
  const { width, height } = svg.getBoundingClientRect();
  if (!(width > 0 && height > 0)) return;
  keepAttribute(svg, 'viewBox', undo);
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
}

export async function withPdfSvgFixups<T>(svg: SVGSVGElement, draw: () => T | Promise<T>): Promise<T> {
  const undo: Undo[] = [];
  try {
    fixViewBox(svg, undo);
    fixTexts(svg, undo);
    await fixImages(svg, undo);
    return await draw();
  } finally {
    for (let i = undo.length - 1; i >= 0; i -= 1) undo[i]();
  }
}
