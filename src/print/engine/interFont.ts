// The Inter typeface in the PDF: both faces fetched once per page load and embedded in every
// document (the writer keeps only the glyphs used), with every text passing through toPdfText on
// its way in. Characters the face has no glyph for would vanish silently; they are collected so
// the job can say which ones.
import { translate } from '../../i18n';
import type { PdfDoc } from '../pdf/pdfDoc';
import { toPdfText } from './backTranslate';

export const INTER_FACES = Object.freeze([
  { url: '/fonts/Inter-Regular.ttf', file: 'Inter-Regular.ttf', style: 'normal' },
  { url: '/fonts/Inter-Bold.ttf', file: 'Inter-Bold.ttf', style: 'bold' },
] as const);

export class FontLoadError extends Error {
  constructor(url: string, status: string | number) {
    super(translate("Impossibile caricare il font Inter per l'esportazione PDF ({0}: {1})", [url, status]));
    this.name = 'FontLoadError';
  }
}

const fontCache = new Map<string, Promise<string>>();

function toBase64(bytes: Uint8Array): string {
  let binary = '';
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  return btoa(binary);
}

/** A font file of the build as base64, fetched once per page load. */
export function fetchFontBase64(url: string): Promise<string> {
  let pending = fontCache.get(url);
  if (!pending) {
    pending = (async () => {
      let response: Response;
      try {
        response = await fetch(url);
      } catch (error) {
        throw new FontLoadError(url, error instanceof Error ? error.message : String(error));
      }
      if (!response.ok) throw new FontLoadError(url, response.status);
      return toBase64(new Uint8Array(await response.arrayBuffer()));
    })();
    pending.catch(() => fontCache.delete(url));
    fontCache.set(url, pending);
  }
  return pending;
}

/** What `embedInterFont` leaves on a document: the characters drawn that the face lacks. */
export interface EmbeddedFontReport {
  missingCharacters(): string[];
}

const IGNORED = /[\s\u0000-\u001f\u200b-\u200f\u2028-\u202e\u2060-\u206f\ufeff]/;

type TextArg = Parameters<PdfDoc['text']>[0];

export async function embedInterFont(pdf: PdfDoc): Promise<EmbeddedFontReport> {
  const faces = await Promise.all(INTER_FACES.map(async (face) => ({ ...face, data: await fetchFontBase64(face.url) })));
  for (const face of faces) {
    pdf.addFileToVFS(face.file, face.data);
    pdf.addFont(face.file, 'Inter', face.style, undefined, 'Identity-H');
  }
  pdf.setFont('Inter', 'normal');
  type FontEntry = { metadata?: { cmap?: { unicode?: { codeMap?: Record<number, number> } } } };
  const readFont = pdf.getFont as unknown as (family: string, style: string) => FontEntry;
  const codeMap = readFont.call(pdf, 'Inter', 'normal').metadata?.cmap?.unicode?.codeMap ?? {};
  const missing = new Set<string>();
  const noteMissing = (text: unknown) => {
    const strings = Array.isArray(text) ? text : [text];
    for (const s of strings) {
      if (typeof s !== 'string') continue;
      for (const ch of s) {
        if (IGNORED.test(ch)) continue;
        const code = ch.codePointAt(0)!;
        // The writer looks glyphs up by UTF-16 unit: anything outside that plane is lost too.
        if (code > 0xffff || !codeMap[code]) missing.add(ch);
      }
    }
  };

  const text = pdf.text.bind(pdf);
  pdf.text = ((value: TextArg, ...rest: unknown[]) => {
    const converted = toPdfText(value);
    noteMissing(converted);
    return (text as (...args: unknown[]) => PdfDoc)(converted, ...rest);
  }) as PdfDoc['text'];
  const getTextWidth = pdf.getTextWidth.bind(pdf);
  pdf.getTextWidth = (value: string) => getTextWidth(toPdfText(value));
  const splitTextToSize = pdf.splitTextToSize.bind(pdf);
  pdf.splitTextToSize = ((value: string, ...rest: unknown[]) => (splitTextToSize as (...args: unknown[]) => string[])(toPdfText(value), ...rest)) as PdfDoc['splitTextToSize'];
  const getStringUnitWidth = pdf.getStringUnitWidth.bind(pdf);
  pdf.getStringUnitWidth = ((value: string, ...rest: unknown[]) => (getStringUnitWidth as (...args: unknown[]) => number)(toPdfText(value), ...rest)) as PdfDoc['getStringUnitWidth'];
  return { missingCharacters: () => [...missing] };
}
