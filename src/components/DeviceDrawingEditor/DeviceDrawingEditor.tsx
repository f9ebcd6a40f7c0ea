// The device drawing editor, over the whole window: one face drawing (front or top) of a placed
// device. The user places the ports where they really are and arranges the artwork; nothing is
// written before "Salva disegno", and "← Torna" drops unsaved changes.
import { useEffect, useRef, useState } from 'react';
import { translate, translatePlural } from '../../i18n';
import { canonicalEqual } from '../../storage/canonicalJson';
import { placedPorts } from '../../typeEditor/frontPanelGrid';
import { newElement } from '../../typeEditor/newElements';
import { finishedPolyline, type FacePoint } from '../../typeEditor/drawPolyline';
import { steppedTextScale, TEXT_SCALE_MAX, TEXT_SCALE_MIN } from '../../typeEditor/drawingTextScale';
import { useConfirm } from '../confirm/ConfirmProvider';
import { UndoRedoKeys } from '../Workspace/UndoRedoKeys';
import { BodyPanel } from './BodyPanel';
import { CopyDrawingDialog, copiedText } from './CopyDrawingDialog';
import { DrawingSurface } from './DrawingSurface';
import { PortsPanel } from './PortsPanel';
import { ElementPropertiesPanel } from './PropertiesPanel';
import { ToolsPanel } from './ToolsPanel';
import type { ResolvedDrawingTarget, SavedDrawing } from './drawingTarget';
import { useDrawingEditing } from './useDrawingEditing';
import './deviceDrawingEditor.css';

const SAVED_NOTE_MS = 2000;
const COPIED_NOTE_MS = 6000;

const isTyping = () => {
  const el = document.activeElement;
  return el instanceof HTMLInputElement || el instanceof HTMLTextAreaElement || el instanceof HTMLSelectElement;
};

/** "Testo disegno": the project-wide text size of device drawings. */
function TextScaleControl({ textScale, onChange }: { textScale: number; onChange: (scale: number) => void }) {
  return (
    <div className="drawing-editor__actions" data-role="drawing-text-scale">
      <span>{translate('Testo disegno')}</span>
      <button type="button" className="button button--small" disabled={textScale <= TEXT_SCALE_MIN} onClick={() => onChange(steppedTextScale(textScale, -0.1))}>
        Aa−
      </button>
      <span>{Math.round(textScale * 100)}%</span>
      <button type="button" className="button button--small" disabled={textScale >= TEXT_SCALE_MAX} onClick={() => onChange(steppedTextScale(textScale, 0.1))}>
        Aa+
      </button>
      {textScale !== 1 && (
        <button type="button" className="button button--small" onClick={() => onChange(1)}>
          {translate('Reset')}
        </button>
      )}
    </div>
  );
}

interface EditorProps {
  target: ResolvedDrawingTarget;
  textScale: number;
  /** Absent outside a project: the text scale belongs to a project. */
  onTextScale?: (scale: number) => void;
  /** Writes the drawing; a text (or a promise of one) says why it was not kept. */
  onSave: (saved: SavedDrawing) => string | null | void | Promise<string | null | void>;
  onClose: () => void;
  /** Opens the port symbol editor of a port type over this editor; absent where none can open. */
  onEditPortShape?: (portTypeId: string) => void;
  /** While the port symbol editor is open over this one, the keys are its own. */
  portShapeOpen?: boolean;
}

function Editing({ target, textScale, onTextScale, onSave, onClose, onEditPortShape, portShapeOpen = false }: EditorProps) {
  const editing = useDrawingEditing(target.initial);
  const confirm = useConfirm();
  const [savedNote, setSavedNote] = useState(false);
  const [saveError, setSaveError] = useState<string | null>(null);
  // What the store holds now: "Annulla modifiche" returns to it, and leaving asks while it differs.
  const [lastSaved, setLastSaved] = useState<SavedDrawing>(target.initial);
  const dirty = !canonicalEqual({ elements: editing.elements, bodyStyle: editing.bodyStyle ?? null }, { elements: lastSaved.elements, bodyStyle: lastSaved.bodyStyle ?? null });
  // Unsaved changes are dropped only once the user says so; without any the action is immediate.
  const afterDiscarding = (then: () => void) => {
    if (!dirty) {
      then();
      return;
    }
    void confirm(translate('Scartare le modifiche non salvate al disegno?'), { confirmLabel: translate('Scarta modifiche'), cancelLabel: translate('Continua a modificare') }).then((answer) => answer === true && then());
  };
  const [axis, setAxis] = useState<'x' | 'y'>('x');
  const [copyOpen, setCopyOpen] = useState(false);
  const [copiedNote, setCopiedNote] = useState<string | null>(null);
  useEffect(() => {
    if (copiedNote === null) return;
    const timer = setTimeout(() => setCopiedNote(null), COPIED_NOTE_MS);
    return () => clearTimeout(timer);
  }, [copiedNote]);
  const [drawRect, setDrawRect] = useState(false);
  // The polyline being drawn: its points so far, null while not drawing one.
  const [polyDraft, setPolyDraft] = useState<ReadonlyArray<FacePoint> | null>(null);
  const finishPolyline = (closed: boolean) => {
    const el = polyDraft ? finishedPolyline(polyDraft, closed) : null;
    setPolyDraft(null);
    if (el) editing.change([...editing.elements, el], [el.id]);
  };
  const finishPolylineRef = useRef(finishPolyline);
  finishPolylineRef.current = finishPolyline;
  const drawingPolyline = polyDraft !== null;

  useEffect(() => {
    if (!savedNote) return;
    const timer = setTimeout(() => setSavedNote(false), SAVED_NOTE_MS);
    return () => clearTimeout(timer);
  }, [savedNote]);

  useEffect(() => {
    if (portShapeOpen) return;
    const onKey = (event: KeyboardEvent) => {
      if (drawingPolyline) {
        // Enter or Escape finish the polyline open; nothing else acts on the drawing meanwhile.
        if (event.key === 'Enter' || event.key === 'Escape') {
          event.preventDefault();
          finishPolylineRef.current(false);
        }
        return;
      }
      if (event.key === 'Escape') setDrawRect(false);
      if ((event.key === 'Delete' || event.key === 'Backspace') && !isTyping()) {
        event.preventDefault();
        editing.removeSelection();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [editing.removeSelection, drawingPolyline, portShapeOpen]);

  const save = async () => {
    const unplaced = target.ports.length - placedPorts(editing.elements, target.ports).length;
    if (unplaced > 0) {
      const message = translatePlural(unplaced, '{n} porta non è posizionata sul disegno e non sarà visibile. Salvare comunque?', '{n} porte non sono posizionate sul disegno e non saranno visibili. Salvare comunque?');
      if ((await confirm(message)) !== true) return;
    }
    const saved: SavedDrawing = { elements: [...editing.elements], bodyStyle: editing.bodyStyle };
    // A store write answers at once; a library write once the device holds it.
    const outcome = onSave(saved);
    const failure = outcome instanceof Promise ? await outcome : outcome;
    if (typeof failure === 'string') {
      setSavedNote(false);
      setSaveError(failure);
      return;
    }
    setSaveError(null);
    setLastSaved(saved);
    setSavedNote(true);
  };

  return (
    <>
      <UndoRedoKeys undo={editing.undo} redo={editing.redo} disabled={portShapeOpen} />
      <header className="drawing-editor__header">
        <button type="button" className="button" onClick={() => afterDiscarding(onClose)}>
          {translate('← Torna')}
        </button>
        <div>
          <h2>{target.title}</h2>
          <p className="muted">{target.view === 'top' ? translate('Vista superiore (Device Layout)') : translate('Disegno realistico')}</p>
        </div>
        {onTextScale && <TextScaleControl textScale={textScale} onChange={onTextScale} />}
        <div className="drawing-editor__actions">
          <button type="button" className="button button--small" title={translate('Annulla')} aria-label={translate('Annulla')} disabled={!editing.canUndo} onClick={editing.undo}>
            ↶
          </button>
          <button type="button" className="button button--small" title={translate('Ripeti')} aria-label={translate('Ripeti')} disabled={!editing.canRedo} onClick={editing.redo}>
            ↷
          </button>
          <button type="button" className="button button--small" onClick={() => afterDiscarding(() => editing.revert(lastSaved))}>
            {translate('Annulla modifiche')}
          </button>
          {target.typeId !== null && (
            <button type="button" className="button button--small" onClick={() => setCopyOpen(true)}>
              {translate('⧉ Copia disegno da un altro tipo…')}
            </button>
          )}
          {copiedNote && (
            <span className="drawing-editor__copied" role="status" data-role="drawing-copied">
              {copiedNote}
            </span>
          )}
          {saveError && (
            <span className="drawing-editor__save-error" role="alert">
              {saveError}
            </span>
          )}
          {savedNote && (
            <span className="drawing-editor__saved" role="status">
              {translate('Salvato')}
            </span>
          )}
          <button type="button" className="button button--primary" onClick={() => void save()}>
            {translate('Salva disegno')}
          </button>
        </div>
      </header>
      {copyOpen && (
        <CopyDrawingDialog
          ownTypeId={target.typeId}
          view={target.view}
          current={editing.elements}
          portIds={new Set(target.ports.map((p) => p.id))}
          onClose={() => setCopyOpen(false)}
          onCopy={(copy, sourceName, copyPorts) => {
            setCopyOpen(false);
            editing.replaceDrawing({ elements: copy.elements, bodyStyle: copy.bodyStyle });
            setCopiedNote(copiedText(copy, sourceName, copyPorts));
          }}
        />
      )}
      <div className="drawing-editor__body">
        <DrawingSurface editing={editing} W={target.W} H={target.H} color={target.color} ports={target.ports} textScale={textScale}
          faceMm={target.faceMm}
          drawRect={drawRect}
          polyline={polyDraft ? { points: polyDraft, onPoints: setPolyDraft, onFinish: finishPolyline } : null}
          onRectDrawn={(box) => {
            setDrawRect(false);
            if (!box) return;
            const el = { ...newElement('rect'), ...box };
            editing.change([...editing.elements, el], [el.id]);
          }}
        />
        <div className="drawing-editor__side">
          <PortsPanel editing={editing} ports={target.ports} portRows={target.portRows} />
          <ElementPropertiesPanel editing={editing} ports={target.ports} faceMm={target.faceMm} view={target.view} onEditPortShape={onEditPortShape} />
        </div>
        <div className="drawing-editor__side">
          <ToolsPanel
            editing={editing}
            axis={axis}
            setAxis={setAxis}
            drawRect={drawRect}
            onDrawRect={(on) => {
              setPolyDraft(null);
              setDrawRect(on);
            }}
            drawingPolyline={drawingPolyline}
            onPolyline={(start) => {
              setDrawRect(false);
              if (start) setPolyDraft([]);
              else finishPolyline(false);
            }}
            onAbandonPolyline={() => setPolyDraft(null)}
          />
          <BodyPanel editing={editing} color={target.color} />
        </div>
      </div>
    </>
  );
}

export function DeviceDrawingEditor({ target, ...rest }: Omit<EditorProps, 'target'> & { target: ResolvedDrawingTarget | null }) {
  return (
    <div className="drawing-editor" role="dialog" aria-modal="true" aria-label={translate('Editor disegno')} data-role="drawing-editor">
      {target ? (
        <Editing target={target} {...rest} />
      ) : (
        <div className="drawing-editor__missing">
          <p>{translate('Dispositivo o accessorio non trovato.')}</p>
          <button type="button" className="button" onClick={rest.onClose}>
            {translate('Torna indietro')}
          </button>
        </div>
      )}
    </div>
  );
}
