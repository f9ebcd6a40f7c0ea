// The two sides of a PDF benchmark: one export through the program's queue, timed to its completed
// job, and the reference, the same page descriptors drawn on a bare jsPDF document in a plain loop
// with the Inter faces added as the export adds them. Rounds alternate; medians are compared.
import { jsPDF } from 'jspdf';
import type { PrintPageDescriptor } from '../../src/print/descriptors';
import { getExportJobs, startPdfExport } from '../../src/print/engine/exportJobs';
import type { ExportScope } from '../../src/print/engine/exportScope';
import { fetchFontBase64, INTER_FACES } from '../../src/print/engine/interFont';
import { median } from './paired';

export interface PdfComparison {
  pdfMs: number;
  plainMs: number;
  ratio: number;
}

/**
 * `sheetOf` gives a page's sheet mounted beforehand, for pages that draw from one. The export host
 * of `scope` must be mounted by the caller.
 */
export async function comparePdfExport(scope: ExportScope, pages: ReadonlyArray<PrintPageDescriptor>, rounds: number, sheetOf?: (page: PrintPageDescriptor) => HTMLElement): Promise<PdfComparison> {
  const queued = async () => {
    const start = performance.now();
    await startPdfExport(scope, 'bench.pdf');
    const ms = performance.now() - start;
    const job = getExportJobs().at(-1);
    if (job?.status !== 'completed') throw new Error(`the ${scope.kind} export did not complete: ${job?.status} ${job?.error ?? ''}`);
    return ms;
  };
  const faces = await Promise.all(INTER_FACES.map(async (face) => ({ face, data: await fetchFontBase64(face.url) })));
  const plainLoop = async () => {
    const start = performance.now();
    const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
    for (const { face, data } of faces) {
      pdf.addFileToVFS(face.file, data);
      pdf.addFont(face.file, 'Inter', face.style, undefined, 'Identity-H');
    }
    pdf.setFont('Inter', 'normal');
    for (let i = 0; i < pages.length; i += 1) {
      if (i > 0) pdf.addPage('a3', 'landscape');
      await pages[i].drawVector!(pdf as never, { current: i + 1, total: pages.length }, sheetOf?.(pages[i]));
    }
    pdf.output('arraybuffer');
    return performance.now() - start;
  };

  // One of each first loads the libraries and the fonts.
  await plainLoop();
  await queued();
  const subject: number[] = [];
  const reference: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    subject.push(await queued());
    reference.push(await plainLoop());
  }
  const pdfMs = median(subject);
  const plainMs = median(reference);
  return { pdfMs, plainMs, ratio: pdfMs / plainMs };
}
