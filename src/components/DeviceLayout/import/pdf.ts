// PDF pages become raster drawings: each chosen page is rendered so that its longer side is the
// raster limit. The document is opened from its bytes, with code evaluation off.
import type { PDFDocumentProxy } from 'pdfjs-dist';
import type { RasterImportResult } from '../drawing/normalize';
import { canvasToJpeg, RASTER_MAX_SIDE } from './raster';

export const PDF_THUMBNAIL_SCALE = 0.3;

export const isPdfFile = (file: { name: string; type?: string }): boolean => file.type === 'application/pdf' || file.name.toLowerCase().endsWith('.pdf');

let library: Promise<typeof import('pdfjs-dist')> | null = null;
function loadPdfLibrary() {
  library ??= Promise.all([import('pdfjs-dist'), import('pdfjs-dist/build/pdf.worker.min.mjs?url')]).then(([pdfjs, worker]) => {
    pdfjs.GlobalWorkerOptions.workerSrc = worker.default;
    return pdfjs;
  });
  return library;
}

async function openDocument(file: Blob): Promise<PDFDocumentProxy> {
  const pdfjs = await loadPdfLibrary();
  const data = new Uint8Array(await file.arrayBuffer());
  return pdfjs.getDocument({ data, isEvalSupported: false }).promise;
}

async function renderPage(document: PDFDocumentProxy, pageNumber: number, scale: number): Promise<HTMLCanvasElement> {
  const page = await document.getPage(pageNumber);
  const viewport = page.getViewport({ scale });
  const canvas = window.document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(viewport.width));
  canvas.height = Math.max(1, Math.round(viewport.height));
  await page.render({ canvas, viewport }).promise;
  return canvas;
}

export interface PdfThumbnail {
  pageNumber: number;
  thumbnailDataUrl: string;
}

export async function readPdfPageThumbnails(file: Blob, scale = PDF_THUMBNAIL_SCALE): Promise<PdfThumbnail[]> {
  const document = await openDocument(file);
  try {
    const thumbnails: PdfThumbnail[] = [];
    for (let pageNumber = 1; pageNumber <= document.numPages; pageNumber += 1) {
      const canvas = await renderPage(document, pageNumber, scale);
      thumbnails.push({ pageNumber, thumbnailDataUrl: canvas.toDataURL('image/png') });
    }
    return thumbnails;
  } finally {
    void document.destroy();
  }
}

/** The largest scale at which a page of this size stays within the raster limit. */
export const pdfPageScale = (pageWidth: number, pageHeight: number, requested?: number): number => {
  const fit = RASTER_MAX_SIDE / Math.max(pageWidth, pageHeight);
  return requested === undefined ? fit : Math.min(requested, fit);
};

export const pdfPageName = (fileName: string, pageNumber: number, pageCount: number): string =>
  pageCount === 1 ? fileName : `${fileName} — pagina ${pageNumber}`;

export async function importPdfPage(file: File, pageNumber: number, scale?: number): Promise<RasterImportResult> {
  const document = await openDocument(file);
  try {
    const page = await document.getPage(pageNumber);
    const size = page.getViewport({ scale: 1 });
    const canvas = await renderPage(document, pageNumber, pdfPageScale(size.width, size.height, scale));
    return {
      sourceType: 'pdf',
      width: canvas.width,
      height: canvas.height,
      dataUrl: canvasToJpeg(canvas),
      mimeType: 'image/jpeg',
      fileName: pdfPageName(file.name, pageNumber, document.numPages),
    };
  } finally {
    void document.destroy();
  }
}
