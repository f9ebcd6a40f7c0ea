// Print and PDF requests from the views: a "pdf" request becomes one export job; any other
// format opens the browser's print dialog with the print-only pages shown.
import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { startPdfExport } from './exportJobs';
import type { ExportScope } from './exportScope';

export const PRINT_START_DELAY_MS = 50;

export interface PrintRequest {
  format: 'print' | 'pdf';
  filename: string;
}

/**
 * Hands the request on and calls `onDone` when it has finished. The returned function withdraws
 * it: a print not yet started is not started, and a running job's end no longer calls `onDone`.
 */
export function runPrintRequest<R extends PrintRequest>(request: R, onDone: () => void, makeScope: (request: R) => ExportScope): () => void {
  let withdrawn = false;
  const done = () => {
    if (!withdrawn) onDone();
  };
  if (request.format === 'pdf') {
    void startPdfExport(makeScope(request), request.filename).finally(done);
    return () => {
      withdrawn = true;
    };
  }
  const timer = setTimeout(() => {
    if (withdrawn) return;
    const after = () => {
      window.removeEventListener('afterprint', after);
      done();
    };
    window.addEventListener('afterprint', after);
    window.print();
  }, PRINT_START_DELAY_MS);
  return () => {
    withdrawn = true;
    clearTimeout(timer);
  };
}

/** True while the browser prints; set synchronously so the print-only pages are drawn in time. */
export function usePrinting(): boolean {
  const [printing, setPrinting] = useState(false);
  useEffect(() => {
    const before = () => flushSync(() => setPrinting(true));
    const after = () => setPrinting(false);
    window.addEventListener('beforeprint', before);
    window.addEventListener('afterprint', after);
    return () => {
      window.removeEventListener('beforeprint', before);
      window.removeEventListener('afterprint', after);
    };
  }, []);
  return printing;
}
