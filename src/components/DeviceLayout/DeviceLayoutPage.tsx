// The Device Layout view: the plans of the project on the left, the open plan in the middle and
// its tools on the right. Plans come in picked or dropped; a file that cannot be read says why
// under the import button and changes nothing.
import { useCallback, useMemo, useRef, useState } from 'react';
import { translate } from '../../i18n';
import { addDrawing, removeDrawing, useDrawings } from '../../project/catalogue/stores';
import { useProject } from '../../project/store';
import { storeDrawingFiles } from '../../storage/files';
import { isDesktop } from '../../utils/shellBridge';
import { useConfirm } from '../confirm/ConfirmProvider';
import { pickFiles } from '../files/fileService';
import { useFileDrop } from '../files/useFileDrop';
import { ResponsivePanel } from '../ResponsivePanel';
import { usePlanEditor } from './cad/usePlanEditor';
import { DrawingCanvas } from './DrawingCanvas';
import { asDrawing, type Drawing } from './drawing/model';
import { DwgImportDialog } from './dwg/DwgImportDialog';
import { DwgPlaceholderNotice } from './dwg/DwgPlaceholderNotice';
import { DRAWING_ACCEPT, DRAWING_EXTENSIONS, importDrawingFile, isDwgFileName } from './import/importDrawingFile';
import { isPdfFile } from './import/pdf';
import { PdfPageImportDialog } from './import/PdfPageImportDialog';
import { useReplaceDrawingFile } from './import/useReplaceDrawingFile';
import { DrawingList } from './page/DrawingList';
import { DrawingJumpMenu } from './tracing/DrawingJumpMenu';
import { TooltipLayer } from './page/TooltipLayer';
import { DrawingToolsPanel } from './tools/DrawingToolsPanel';
import { useDeviceReveal } from './placement/useDeviceReveal';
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
  const confirm = useConfirm();
  const replace = useReplaceDrawingFile(active);
  const busyRef = useRef(false);
  const rootRef = useRef<HTMLDivElement>(null);
  const editor = usePlanEditor(active, { activateDrawing: (id) => activate(id) });
  const { setTool } = editor;

  // Showing a drawing, even the one shown, starts again with the hand and no drafts.
  const activate = useCallback((id: string | null) => {
    setActiveId(id);
    setTool('pan');
    replace.clearMessage();
  }, [replace, setTool]);
  useDeviceReveal(drawings, activate, editor.frameTo);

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
    setActiveId((current) => (current === drawing.id ? null : current));
  };

  const notice = active?.sourceType === 'dwg' ? <DwgPlaceholderNotice drawing={active} onSaveToCloud={onExitProject} /> : undefined;

  return (
    <div ref={rootRef} className="device-layout" data-role="device-layout" {...drop.dropProps}>
      <ResponsivePanel label={translate('Planimetrie')} side="left" desktopCollapsible className="device-layout__side device-layout__side--left">
        <div className="device-layout__left" data-role="drawings-column">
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
          {editor.leftColumnHead}
          <DrawingList drawings={drawings} activeId={activeId} onActivate={activate} onDelete={(drawing) => void remove(drawing)} rowActions={(drawing) => (
              <>
                {editor.drawingRowActions(drawing)}
                <DrawingJumpMenu drawingId={drawing.id} onJump={(bounds) => (activate(drawing.id), editor.frameTo({ ...bounds }))} />
              </>
            )}
          />
          {editor.leftColumn}
        </div>
      </ResponsivePanel>

      <section className="device-layout__canvas">
        <DrawingCanvas drawing={active} notice={notice} {...editor.canvas} />
        {drop.isOver && (
          <div className="device-layout__drop" data-role="drop-overlay">
            {translate('Rilascia il disegno per importarlo (PNG, JPG, PDF, SVG, DXF, DWG)')}
          </div>
        )}
      </section>

      {editor.rail}
      <ResponsivePanel label={translate('Strumenti')} side="right" desktopCollapsible className="device-layout__side device-layout__side--right">
        <DrawingToolsPanel drawing={active} replace={replace} sections={editor.panel} />
      </ResponsivePanel>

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
      <TooltipLayer root={rootRef} />
    </div>
  );
}
