// The drawings of the project in the left column: a click shows one, "✎" renames it as it is typed,
// "✕" deletes it after asking. The list folds away and never takes more than about a third of the
// window, so the devices below stay in reach.
import { useState, type ReactNode } from 'react';
import { translate } from '../../../i18n';
import { renameDrawing } from '../../../project/catalogue/stores';
import type { Drawing } from '../drawing/model';

interface Props {
  drawings: readonly Drawing[];
  activeId: string | null;
  onActivate(id: string): void;
  onDelete(drawing: Drawing): void;
  rowActions?: (drawing: Drawing) => ReactNode;
}

export function DrawingList({ drawings, activeId, onActivate, onDelete, rowActions }: Props) {
  const [open, setOpen] = useState(true);
  const [renaming, setRenaming] = useState<string | null>(null);
  return (
    <>
      <div className="device-layout__list-head">
        <span>{translate('Disegni ({0})', [drawings.length])}</span>
        <button type="button" className="button button--ghost" data-role="drawing-list-toggle" aria-expanded={open} onClick={() => setOpen((o) => !o)}>
          {open ? '▾' : '▴'}
        </button>
      </div>
      {open && (
        <ul className="device-layout__drawings" data-role="drawing-list">
          {drawings.length === 0 && <li className="device-layout__empty">{translate('Nessun disegno importato ancora.')}</li>}
          {drawings.map((drawing) => (
            <li key={drawing.id} className={`device-layout__drawing${drawing.id === activeId ? ' is-active' : ''}`} data-role="drawing-row" data-drawing-id={drawing.id} data-source-type={drawing.sourceType}>
              {renaming === drawing.id ? (
                <input
                  className="field__input"
                  data-role="drawing-rename"
                  autoFocus
                  value={drawing.name}
                  aria-label={translate('Rinomina')}
                  onChange={(event) => renameDrawing(drawing.id, event.target.value)}
                  onBlur={() => setRenaming(null)}
                  onKeyDown={(event) => {
                    if (event.key === 'Enter' || event.key === 'Escape') setRenaming(null);
                  }}
                />
              ) : (
                <button type="button" className="device-layout__drawing-name" onClick={() => onActivate(drawing.id)}>
                  {drawing.name}
                </button>
              )}
              <button type="button" className="button button--ghost" title={translate('Rinomina')} aria-label={translate('Rinomina')} onClick={() => setRenaming(drawing.id)}>
                ✎
              </button>
              {rowActions?.(drawing)}
              <button type="button" className="button button--ghost" title={translate('Elimina disegno')} aria-label={translate('Elimina disegno')} onClick={() => onDelete(drawing)}>
                ✕
              </button>
            </li>
          ))}
        </ul>
      )}
    </>
  );
}
