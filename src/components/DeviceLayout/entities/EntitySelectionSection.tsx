// The tools section of the `select` tool: undo and redo of entity deletions, and the selected
// imported entities with their deletion.

import { translate } from '../../../i18n';

interface Props {
  selectedCount: number;
  canDelete: boolean;
  canUndo: boolean;
  canRedo: boolean;
  onDelete(): void;
  onUndo(): void;
  onRedo(): void;
}

export function EntitySelectionSection({ selectedCount, canDelete, canUndo, canRedo, onDelete, onUndo, onRedo }: Props) {
  return (
    <section className="device-layout__section" data-role="select-section">
      <div className="device-layout__row">
        <button type="button" className="button" disabled={!canUndo} title={translate("Annulla l'ultima modifica CAD (Ctrl/Cmd+Z)")} onClick={onUndo}>
          {translate('↩ Annulla CAD')}
        </button>
        <button type="button" className="button" disabled={!canRedo} title={translate("Ripeti l'ultima modifica CAD annullata (Ctrl/Cmd+Shift+Z)")} onClick={onRedo}>
          {translate('↪ Ripeti CAD')}
        </button>
      </div>
      {selectedCount > 0 ? (
        <div className="device-layout__row">
          <span data-role="entity-selection-count">{translate('Selezionate: {0}', [selectedCount])}</span>
          <button type="button" className="button" disabled={!canDelete} title={translate('Elimina le entità CAD selezionate (Backspace/Delete)')} onClick={onDelete}>
            {translate('Elimina')}
          </button>
        </div>
      ) : (
        <p className="device-layout__hint">
          {translate('Clicca un’entità CAD, oppure trascina per selezionare più entità (sinistra→destra: solo contenute; destra→sinistra: anche attraversate).')}
        </p>
      )}
    </section>
  );
}
