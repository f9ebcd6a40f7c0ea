// The Device Layout view: the plans of the project on the left, the open plan in the middle and
// its tools on the right. Plans come in picked or dropped; a file that cannot be read says why
// under the import button and changes nothing.
import { useCallback, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { addDrawing, removeDrawing, renameDrawing, setDrawingRevision, useDrawings } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { storeDrawingFiles } from '../../storage/files';
import { isDesktop } from '../../utils/shellBridge';
import { useConfirm } from '../confirm/ConfirmProvider';
import { pickFiles } from '../files/fileService';
import { useFileDrop } from '../files/useFileDrop';
import { usePlanEditor } from './cad/usePlanEditor';
import { DrawingCanvas } from './DrawingCanvas';
import { asDrawing, type Drawing } from './drawing/model';
import { DwgImportDialog } from './dwg/DwgImportDialog';
import { DwgPlaceholderNotice } from './dwg/DwgPlaceholderNotice';
import { DRAWING_ACCEPT, DRAWING_EXTENSIONS, importDrawingFile, isDwgFileName } from './import/importDrawingFile';
import { isPdfFile } from './import/pdf';
import { PdfPageImportDialog } from './import/PdfPageImportDialog';
import { useReplaceDrawingFile } from './import/useReplaceDrawingFile';
import { DrawingJumpMenu } from './tracing/DrawingJumpMenu';
import './deviceLayout.css';

export interface DeviceLayoutPageProps {
  /** The workspace's exit, handing over the current project; a DWG placeholder offers it to save in the cloud. */
  onExitProject?: () => void;
}

const messageOf = (error: unknown) => (error instanceof Error && error.message ? error.message : String(error));

export function DeviceLayoutPage({ onExitProject }: DeviceLayoutPageProps) {
  const project = useProject();
  const records = useDrawings();
  const drawings = useMemo(() => records.map((r) => asDrawing(r)), [records]);
  const [activeId, setActiveId] = useState<string | null>(null);
  const active = drawings.find((d) => d.id === activeId) ?? null;
  const [importing, setImporting] = useState(false);
  const [importError, setImportError] = useState<string | null>(null);
  const [pdfImport, setPdfImport] = useState<File | null>(null);
  const [dwgImport, setDwgImport] = useState<File | null>(null);
  const [listOpen, setListOpen] = useState(true);
  const [renaming, setRenaming] = useState<string | null>(null);
  const confirm = useConfirm();
  const replace = useReplaceDrawingFile(active);
  const busyRef = useRef(false);
  const editor = usePlanEditor(active);

  const activate = useCallback((id: string | null) => {
    setActiveId(id);
    replace.clearMessage();
  }, [replace]);

  const importFile = useCallback(
    async (file: File, options: { skipDwgDialog?: boolean } = {}) => {
      if (busyRef.current) return;
      setImportError(null);
      if (isPdfFile(file)) {
        setPdfImport(file);
        return;
      }
      // In the desktop program a DWG may be converted on this computer; in a browser it takes
      // the placeholder way, which a cloud project converts.
      if (isDwgFileName(file.name) && isDesktop() && !options.skipDwgDialog) {
        setDwgImport(file);
        return;
      }
      busyRef.current = true;
      setImporting(true);
      try {
        const drawing = await importDrawingFile(file);
        const stored = await storeDrawingFiles(drawing, { originalFile: file });
        activate(addDrawing(stored));
      } catch (error) {
        setImportError(messageOf(error));
      } finally {
        busyRef.current = false;
        setImporting(false);
      }
    },
    [activate],
  );

  const pick = async () => {
    const file = await pickFiles({ accept: DRAWING_ACCEPT, extensions: DRAWING_EXTENSIONS });
    if (file) await importFile(file);
  };

  const dropDisabled = importing || pdfImport !== null || dwgImport !== null || replace.dialogOpen;
  const drop = useFileDrop({
    extensions: DRAWING_EXTENSIONS,
    onFile: (file) => void importFile(file),
    onReject: (file) => setImportError(translate('Formato non supportato ({0}) — importabili: PNG, JPG, PDF, SVG, DXF, DWG.', [file.name])),
    disabled: dropDisabled,
  });

  const remove = async (drawing: Drawing) => {
    if (!(await confirm(translate('Eliminare il disegno "{0}"?', [drawing.name])))) return;
    project.unassignDrawing(drawing.id);
    removeDrawing(drawing.id);
    if (activeId === drawing.id) activate(null);
  };

  const notice = active?.sourceType === 'dwg' ? <DwgPlaceholderNotice drawing={active} onSaveToCloud={onExitProject} /> : undefined;

  return (
    <div className="device-layout" data-role="device-layout" {...drop.dropProps}>
      <aside className="device-layout__left" aria-label={translate('Planimetrie')}>
        <h2 className="device-layout__title">Device Layout</h2>
        <button type="button" className="button button--primary" data-role="import-drawing" disabled={importing} onClick={() => void pick()}>
          {importing ? translate('Importazione...') : translate('+ Importa disegno')}
        </button>
        <p className="device-layout__hint">
          {translate("Formati importabili: immagini PNG/JPG, PDF (con selezione pagina), SVG, DXF, DWG (convertito automaticamente in background — l'anteprima appare quando pronta).")}
        </p>
        {importError && (
          <p className="device-layout__error" role="alert" data-role="import-error">
            {importError}
          </p>
        )}
        <div className="device-layout__list-head">
          <span>{translate('Disegni ({0})', [drawings.length])}</span>
          <button type="button" className="button button--ghost" aria-expanded={listOpen} onClick={() => setListOpen((open) => !open)}>
            {listOpen ? '▾' : '▴'}
          </button>
        </div>
        {listOpen && (
          <ul className="device-layout__drawings" data-role="drawing-list">
            {drawings.length === 0 && <li className="device-layout__empty">{translate('Nessun disegno importato ancora.')}</li>}
            {drawings.map((drawing) => (
              <li key={drawing.id} className={`device-layout__drawing${drawing.id === activeId ? ' is-active' : ''}`} data-role="drawing-row" data-source-type={drawing.sourceType}>
                {renaming === drawing.id ? (
                  <input
                    className="field__input"
                    autoFocus
                    value={drawing.name}
                    aria-label={translate('Rinomina')}
                    onChange={(event) => renameDrawing(drawing.id, event.target.value)}
                    onBlur={() => setRenaming(null)}
                    onKeyDown={(event) => (event.key === 'Enter' || event.key === 'Escape') && setRenaming(null)}
                  />
                ) : (
                  <button type="button" className="device-layout__drawing-name" onClick={() => activate(drawing.id)}>
                    {drawing.name}
                  </button>
                )}
                <button type="button" className="button button--ghost" title={translate('Rinomina')} aria-label={translate('Rinomina')} onClick={() => setRenaming(drawing.id)}>
                  ✎
                </button>
                <DrawingJumpMenu drawingId={drawing.id} onJump={(bounds) => (activate(drawing.id), editor.showFrame(bounds))} />
                <button type="button" className="button button--ghost" title={translate('Elimina disegno')} aria-label={translate('Elimina disegno')} onClick={() => void remove(drawing)}>
                  ✕
                </button>
              </li>
            ))}
          </ul>
        )}
        {editor.leftColumn}
      </aside>

      <section className="device-layout__canvas">
        <DrawingCanvas drawing={active} notice={notice} {...editor.canvas} />
        {drop.isOver && (
          <div className="device-layout__drop" data-role="drop-overlay">
            {translate('Rilascia il disegno per importarlo (PNG, JPG, PDF, SVG, DXF, DWG)')}
          </div>
        )}
      </section>

      <aside className="device-layout__right" aria-label={translate('Strumenti')} data-role="drawing-tools">
        <h3 className="device-layout__panel-title">{translate('Strumenti')}</h3>
        {editor.rail}
        {!active ? (
          <p className="device-layout__empty">{translate('Seleziona un disegno per vederne gli strumenti.')}</p>
        ) : (
          <section className="device-layout__section" data-role="drawing-section">
            <h4>{translate('Disegno')}</h4>
            <p className="device-layout__name">{active.name}</p>
            <p data-role="drawing-size">
              {`${Math.round(active.width)} × ${Math.round(active.height)} px`}
              {active.scale ? ` · ${translate('scala')} ${Number(active.scale.toFixed(2))} ${translate('{0}/px', [active.units])}` : ''}
            </p>
            <label className="field">
              <span className="field__label">{translate('Revisione')}</span>
              <input className="field__input" value={active.revision} placeholder={translate('es. Rev B')} onChange={(event) => setDrawingRevision(active.id, event.target.value)} />
            </label>
            <button type="button" className="button" data-role="replace-drawing" disabled={replace.busy} onClick={() => void replace.start()}>
              {translate('🔄 Sostituisci file')}
            </button>
            {replace.error && (
              <p className="device-layout__error" role="alert">
                {replace.error}
              </p>
            )}
            {replace.message && <p data-role="replace-message">{replace.message}</p>}
            {editor.drawingSection}
          </section>
        )}
        {editor.sections}
      </aside>

      {pdfImport && (
        <PdfPageImportDialog
          file={pdfImport}
          mode="import"
          onImported={(id) => activate(id)}
          onClose={() => setPdfImport(null)}
        />
      )}
      {dwgImport && (
        <DwgImportDialog
          file={dwgImport}
          onClose={() => setDwgImport(null)}
          onCloud={() => {
            setDwgImport(null);
            void importFile(dwgImport, { skipDwgDialog: true });
          }}
          onLocalImported={(drawing) => {
            setDwgImport(null);
            void storeDrawingFiles(drawing).then((stored) => activate(addDrawing(stored)));
          }}
        />
      )}
      {editor.dialogs}
      {replace.pdfFile && active && (
        <PdfPageImportDialog file={replace.pdfFile} mode="replace" onReplace={(drawing) => replace.apply(drawing, replace.pdfFile!)} onClose={replace.closePdf} />
      )}
    </div>
  );
}
