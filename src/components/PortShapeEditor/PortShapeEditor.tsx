// The port symbol editor, over the whole window: one port type's symbol composed from layers in
// millimetres. Each change is written to the type at once, so every port of that type in the
// library's scope follows; "← Torna" closes it and the written shape stays.
import { translate } from '../../i18n';
import { usePortTypes } from '../../library/portTypes';
import type { PortType } from '../../library/types';
import { UndoRedoKeys } from '../Workspace/UndoRedoKeys';
import { ShapeCanvas } from './ShapeCanvas';
import { ShapeLayerFields } from './ShapeLayerFields';
import { ShapeLayersPanel } from './ShapeLayersPanel';
import { usePortShapeEditing } from './usePortShapeEditing';
import './portShapeEditor.css';

function Editing({ type, onClose }: { type: PortType; onClose: () => void }) {
  const editing = usePortShapeEditing(type);
  return (
    <>
      <UndoRedoKeys undo={editing.undo} redo={editing.redo} />
      <header className="port-shape-editor__header">
        <button type="button" className="button" onClick={onClose}>
          {translate('← Torna')}
        </button>
        <div>
          <h2>{translate('Forma porta — {0}', [type.label])}</h2>
          <p className="muted">{translate('Connettore: {0} · condivisa per tutte le porte {1} del progetto', [type.connector, type.shortLabel])}</p>
        </div>
        <div className="port-shape-editor__history">
          <button type="button" className="button button--small" title={translate('Annulla')} aria-label={translate('Annulla')} disabled={!editing.canUndo} onClick={editing.undo}>
            ↶
          </button>
          <button type="button" className="button button--small" title={translate('Ripeti')} aria-label={translate('Ripeti')} disabled={!editing.canRedo} onClick={editing.redo}>
            ↷
          </button>
        </div>
      </header>
      <div className="port-shape-editor__body">
        <ShapeLayersPanel editing={editing} />
        <ShapeCanvas editing={editing} type={type} />
        <ShapeLayerFields editing={editing} type={type} />
      </div>
    </>
  );
}

export function PortShapeEditor({ typeId, onClose }: { typeId: string; onClose: () => void }) {
  const types = usePortTypes();
  const type = types.has(typeId) ? types.get(typeId) : null;
  return (
    <div className="port-shape-editor" role="dialog" aria-modal="true" aria-label={translate('Forma porta')} data-role="port-shape-editor" data-type-id={typeId}>
      {type ? (
        // A new session for another type starts from that type's layers.
        <Editing key={type.id} type={type} onClose={onClose} />
      ) : (
        <div className="port-shape-editor__missing">
          <p>{translate('Tipo di segnale non trovato.')}</p>
          <button type="button" className="button" onClick={onClose}>
            {translate('Torna indietro')}
          </button>
        </div>
      )}
    </div>
  );
}
