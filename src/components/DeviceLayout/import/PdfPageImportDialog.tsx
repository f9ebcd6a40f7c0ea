// The PDF page chooser: every selected page becomes its own drawing (import), or one page replaces
// a drawing's file (replace). Pages already added stay when a later one fails.
import * as Dialog from '@radix-ui/react-dialog';
import { useEffect, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { addDrawing } from '../../../project/catalogue/stores';
import { storeDrawingFiles } from '../../../storage/files';
import type { Drawing } from '../drawing/model';
import { normalizeImportResult } from '../drawing/normalize';
import { importPdfPage, readPdfPageThumbnails, type PdfThumbnail } from './pdf';
import '../../Dashboard/dashboardDialog.css';

export interface PdfPageImportDialogProps {
  file: File;
  mode: 'import' | 'replace';
  onImported?: (lastDrawingId: string) => void;
  onReplace?: (drawing: Drawing) => Promise<void> | void;
  onClose: () => void;
}

const messageOf = (error: unknown) => (error instanceof Error && error.message ? error.message : translate('errore sconosciuto'));

export function PdfPageImportDialog({ file, mode, onImported, onReplace, onClose }: PdfPageImportDialogProps) {
  const [pages, setPages] = useState<PdfThumbnail[] | null>(null);
  const [readError, setReadError] = useState<string | null>(null);
  const [selected, setSelected] = useState<number[]>([]);
  const [progress, setProgress] = useState<{ index: number; total: number } | null>(null);
  const [failure, setFailure] = useState<string | null>(null);
  const working = progress !== null;

  useEffect(() => {
    let live = true;
    readPdfPageThumbnails(file).then(
      (thumbnails) => {
        if (!live) return;
        setPages(thumbnails);
        setSelected(mode === 'import' ? thumbnails.map((p) => p.pageNumber) : thumbnails.slice(0, 1).map((p) => p.pageNumber));
      },
      (error: unknown) => live && setReadError(messageOf(error)),
    );
    return () => {
      live = false;
    };
  }, [file, mode]);

  const toggle = (page: number) => {
    if (mode === 'replace') setSelected([page]);
    else setSelected((current) => (current.includes(page) ? current.filter((p) => p !== page) : [...current, page].sort((a, b) => a - b)));
  };

  const runImport = async () => {
    const chosen = [...selected].sort((a, b) => a - b);
    let added = 0;
    let lastId: string | null = null;
    setFailure(null);
    for (const [index, page] of chosen.entries()) {
      setProgress({ index: index + 1, total: chosen.length });
      try {
        const drawing = normalizeImportResult(await importPdfPage(file, page));
        lastId = addDrawing(await storeDrawingFiles(drawing, { originalFile: file }));
        added += 1;
      } catch (error) {
        const kept = added > 0 ? ` ${translatePlural(added, 'La prima pagina selezionata è comunque stata importata.', 'Le prime {n} pagine selezionate sono comunque state importate.')}` : '';
        setFailure(translate('Importazione interrotta alla pagina {0} ({1}).', [page, messageOf(error)]) + kept);
        setProgress(null);
        if (lastId) onImported?.(lastId);
        return;
      }
    }
    setProgress(null);
    if (lastId) onImported?.(lastId);
    onClose();
  };

  const runReplace = async () => {
    const page = selected[0];
    if (page === undefined) return;
    setProgress({ index: 1, total: 1 });
    setFailure(null);
    try {
      await onReplace?.(normalizeImportResult(await importPdfPage(file, page)));
      setProgress(null);
      onClose();
    } catch (error) {
      setProgress(null);
      setFailure(translate("Sostituzione non riuscita: {0}. Riprova o scegli un'altra pagina.", [messageOf(error)]));
    }
  };

  const count = selected.length;
  const actionLabel =
    mode === 'replace'
      ? working
        ? translate('Sostituzione in corso...')
        : translate('Sostituisci con questa pagina')
      : working
        ? translate('Importazione pagina {0} di {1}...', [progress.index, progress.total])
        : translatePlural(count, 'Importa {n} pagina', 'Importa {n} pagine');

  return (
    <Dialog.Root open onOpenChange={(open) => !open && !working && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="dialog-overlay" />
        <Dialog.Content className="dialog dashboard-dialog pdf-page-dialog" aria-describedby={undefined} data-role="pdf-page-dialog">
          <div className="dashboard-dialog__head">
            <Dialog.Title className="dashboard-dialog__title">
              {mode === 'import' ? translate('Importa da PDF — {0}', [file.name]) : translate('Sostituisci con — {0}', [file.name])}
            </Dialog.Title>
            <button type="button" className="button button--ghost" disabled={working} onClick={onClose}>
              {translate('✕ Chiudi')}
            </button>
          </div>
          {!pages && !readError && <p>{translate('Lettura pagine PDF...')}</p>}
          {readError && (
            <p className="device-layout__error" role="alert">
              {readError}
            </p>
          )}
          {pages && (
            <>
              <div className="pdf-page-dialog__bar">
                <span>
                  {mode === 'import'
                    ? translate('Pagine ({0}) — ogni pagina selezionata diventa un disegno separato', [pages.length])
                    : translate('Pagine ({0}) — scegli la pagina che sostituirà il disegno', [pages.length])}
                </span>
                {mode === 'import' && (
                  <span className="pdf-page-dialog__all">
                    <button type="button" className="button button--ghost" disabled={working} onClick={() => setSelected(pages.map((p) => p.pageNumber))}>
                      {translate('Tutte')}
                    </button>
                    <button type="button" className="button button--ghost" disabled={working} onClick={() => setSelected([])}>
                      {translate('Nessuna')}
                    </button>
                  </span>
                )}
              </div>
              <ul className="pdf-page-dialog__pages">
                {pages.map((page) => (
                  <li key={page.pageNumber}>
                    <label className="pdf-page-dialog__tile" data-role="pdf-page" data-page={page.pageNumber}>
                      <input type={mode === 'import' ? 'checkbox' : 'radio'} name="pdf-page" checked={selected.includes(page.pageNumber)} disabled={working} onChange={() => toggle(page.pageNumber)} />
                      <span>{translate('Pagina {0}', [page.pageNumber])}</span>
                      <img src={page.thumbnailDataUrl} alt="" />
                    </label>
                  </li>
                ))}
              </ul>
            </>
          )}
          {failure && (
            <p className="device-layout__error" role="alert">
              {failure}
            </p>
          )}
          <div className="lifecycle-dialog__actions">
            <button type="button" className="button button--primary" disabled={!pages || count === 0 || working} onClick={() => void (mode === 'import' ? runImport() : runReplace())}>
              {actionLabel}
            </button>
          </div>
        </Dialog.Content>
      </Dialog.Portal>
    </Dialog.Root>
  );
}
