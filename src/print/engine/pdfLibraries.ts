// The PDF writer, its SVG drawing and the sheet-to-bitmap renderer are loaded on the first export
// only, never with the page.
import type { jsPDF as JsPdf } from 'jspdf';

export interface PdfLibraries {
  jsPDF: typeof JsPdf;
  svg2pdf: (element: Element, pdf: JsPdf, options: { x: number; y: number; width: number; height: number }) => Promise<JsPdf>;
  html2canvas: (element: HTMLElement, options: Record<string, unknown>) => Promise<HTMLCanvasElement>;
}

let loading: Promise<PdfLibraries> | null = null;

export function loadPdfLibraries(): Promise<PdfLibraries> {
  loading ??= Promise.all([import('jspdf'), import('svg2pdf.js/dist/svg2pdf.es.min.js'), import('html2canvas-pro')])
    .then(([writer, svg, capture]) => ({
      jsPDF: writer.jsPDF,
      svg2pdf: svg.svg2pdf as PdfLibraries['svg2pdf'],
      html2canvas: capture.default as unknown as PdfLibraries['html2canvas'],
    }))
    .catch((error: unknown) => {
      loading = null;
      throw error;
    });
  return loading;
}
