// One PDF from a list of pages, strictly one page after another: vector pages draw themselves,
// other pages are mounted off screen and captured. Any failure fails the whole export and a
// cancelled export writes nothing; either way the render host is left empty.
import { translate } from '../../i18n';
import type { SaveTarget } from '../../components/files/fileService';
import { writeSaveTarget } from '../../components/files/fileService';
import { isVectorPage, type PrintPageDescriptor } from '../descriptors';
import type { PdfDoc } from '../pdf/pdfDoc';
import { captureSheet } from './captureSheet';
import { markExportTiming, timedStep } from './exportTiming';
import { waitForFrame } from './frameWait';
import { embedInterFont } from './interFont';
import { loadPdfLibraries } from './pdfLibraries';
import { mountExportPage, unmountExportPage } from './renderHost';
import { waitForSheetReady } from './sheetReady';

export type ExportProgress = { phase: 'layout' | 'render' | 'finalize'; current: number; total: number };

export interface PrepareContext {
  onProgress: (progress: ExportProgress) => void;
  shouldCancel: () => boolean;
}

export interface SequentialExportOptions {
  descriptors: ReadonlyArray<PrintPageDescriptor>;
  /** Replaces the page list (a plan built at export time, such as a cable layout). */
  prepare?: (context: PrepareContext) => Promise<ReadonlyArray<PrintPageDescriptor>>;
  target: SaveTarget;
  onProgress?: (progress: ExportProgress) => void;
  shouldCancel?: () => boolean;
  /** Where the bytes go; the save helper unless a caller measures without writing. */
  write?: (target: SaveTarget, blob: Blob) => Promise<void>;
}

export interface SequentialExportResult {
  cancelled: boolean;
  /** Characters drawn that the embedded typeface has no glyph for. */
  missingCharacters: string[];
}

export class MissingSheetError extends Error {
  constructor(pageId: string) {
    super(translate('Sequential export: nessun .print-a3-sheet trovato per la pagina "{0}"', [pageId]));
    this.name = 'MissingSheetError';
  }
}

// Pages are drawn in slices of about this long between two paints: the progress and the cancel
// button stay live, and a long table of quick vector pages does not wait two frames per page.
const SLICE_MS = 40;

const CANCELLED: SequentialExportResult = Object.freeze({ cancelled: true, missingCharacters: [] });

const paperOf = (page: PrintPageDescriptor) => (page.paper ?? 'A3').toLowerCase();
const orientationOf = (page: PrintPageDescriptor) => page.orientation ?? 'landscape';

async function mountSheet(page: PrintPageDescriptor, index: number): Promise<HTMLElement> {
  const sheet = await timedStep(`page${index}:mount`, () => mountExportPage(page));
  if (!sheet) throw new MissingSheetError(page.id);
  return sheet;
}

export async function runSequentialExport({ descriptors, prepare, target, onProgress, shouldCancel = () => false, write = writeSaveTarget }: SequentialExportOptions): Promise<SequentialExportResult> {
  let pages = descriptors;
  if (prepare) {
    try {
      pages = await prepare({ onProgress: (p) => onProgress?.(p), shouldCancel });
    } catch (error) {
      if (shouldCancel()) return CANCELLED;
      throw error;
    }
    if (shouldCancel()) return CANCELLED;
  }
  if (pages.length === 0) return { cancelled: false, missingCharacters: [] };

  await document.fonts?.ready;
  const { jsPDF } = await loadPdfLibraries();
  const first = pages[0];
  const pdf: PdfDoc = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: orientationOf(first), format: paperOf(first) });
  const fonts = await embedInterFont(pdf);
  let mounted = false;
  let sliceStart = performance.now();
  try {
    const total = pages.length;
    for (let index = 0; index < total; index += 1) {
      if (shouldCancel()) return CANCELLED;
      const page = pages[index];
      const info = { current: index + 1, total };
      onProgress?.({ phase: 'render', current: info.current, total });
      if (index > 0) pdf.addPage(paperOf(page), orientationOf(page));
      pdf.setFont('Inter', 'normal');
      if (isVectorPage(page) && page.needsMountForVector) {
        mounted = true;
        const sheet = await mountSheet(page, index);
        await Promise.resolve();
        await timedStep(`page${index}:ready`, () => waitForSheetReady(sheet));
        await timedStep('drawVector', () => page.drawVector!(pdf, info, sheet));
        await timedStep(`page${index}:unmount`, unmountExportPage);
        mounted = false;
      } else if (isVectorPage(page)) {
        await timedStep('drawVector', () => page.drawVector!(pdf, info));
      } else {
        mounted = true;
        const sheet = await mountSheet(page, index);
        await timedStep(`page${index}:nextFrame`, waitForFrame);
        await timedStep(`page${index}:capture`, () => captureSheet(pdf, sheet));
        if (page.drawOverlay) await page.drawOverlay(pdf, info, sheet);
        await timedStep(`page${index}:unmount`, unmountExportPage);
        mounted = false;
      }
      if (performance.now() - sliceStart >= SLICE_MS) {
        await timedStep(`page${index}:betweenPages`, waitForFrame);
        sliceStart = performance.now();
      }
    }
    if (shouldCancel()) return CANCELLED;
    onProgress?.({ phase: 'finalize', current: total, total });
    const bytes = await timedStep('pdfOutput', () => pdf.output('arraybuffer'));
    await timedStep('writeFileToTarget', () => write(target, new Blob([bytes], { type: 'application/pdf' })));
    return { cancelled: false, missingCharacters: fonts.missingCharacters() };
  } finally {
    if (mounted) await unmountExportPage();
    markExportTiming('export:end');
  }
}
