// The right panel "Strumenti": the drawing's own section, then rotation and opacity, the layers and
// the selection's sections, and last the section of the active tool. Each group of tools fills its
// slots; this panel only keeps their order.
import type { ReactNode } from 'react';
import { translate } from '../../../i18n';
import { setDrawingRevision } from '../../../project/catalogue/stores';
import type { Drawing } from '../drawing/model';

export interface DrawingToolsPanelSections {
  /** Inside "Disegno", under the file's replace. */
  drawing: ReactNode;
  appearance: ReactNode;
  layers: ReactNode;
  selection: ReactNode;
  activeTool: ReactNode;
}

interface ReplaceState {
  busy: boolean;
  error: string | null;
  message: string | null;
  start(): Promise<void>;
}

export function DrawingToolsPanel({ drawing, replace, sections }: { drawing: Drawing | null; replace: ReplaceState; sections: DrawingToolsPanelSections | null }) {
  return (
    <div className="device-layout__panel" data-role="drawing-tools">
      <h3 className="device-layout__panel-title">{translate('Strumenti')}</h3>
      {!drawing || !sections ? (
        <p className="device-layout__empty">{translate('Seleziona un disegno per vederne gli strumenti.')}</p>
      ) : (
        <>
          <section className="device-layout__section" data-role="drawing-section">
            <h4>{translate('Disegno')}</h4>
            <p className="device-layout__name">{drawing.name}</p>
            <p data-role="drawing-size">
              {`${Math.round(drawing.width)} × ${Math.round(drawing.height)} px`}
              {drawing.scale ? ` · ${translate('scala')} ${Number(drawing.scale.toFixed(2))} ${translate('{0}/px', [drawing.units])}` : ''}
            </p>
            <label className="field">
              <span className="field__label">{translate('Revisione')}</span>
              <input className="field__input" value={drawing.revision} placeholder={translate('es. Rev B')} onChange={(event) => setDrawingRevision(drawing.id, event.target.value)} />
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
            {sections.drawing}
          </section>
          {sections.appearance}
          {sections.layers}
          {sections.selection}
          {sections.activeTool}
        </>
      )}
    </div>
  );
}
