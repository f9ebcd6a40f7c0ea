// "Aree di stampa": naming a captured or drawn rectangle, the list of areas with rename, delete,
// preferred paper and orientation, and the device chooser of the selected one.
import { useState } from 'react';
import { translate } from '../../../i18n';
import { PAPER_FORMATS } from '../../../project/captureWindows';
import { captureWindowDeviceIds } from '../../../project/captureWindows';
import type { Paper } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { PrintAreaDevicesPanel } from './PrintAreaDevicesPanel';
import type { AreaRect } from './printAreaRules';
import type { PrintAreasState } from './usePrintAreas';

export function PrintAreasPanel({ areas: state, visibleRect }: { areas: PrintAreasState; visibleRect: () => AreaRect }) {
  const project = useProjectListing();
  const [name, setName] = useState('');
  const [renaming, setRenaming] = useState<{ id: string; name: string } | null>(null);
  const list = project.captureWindows;

  if (state.pending) {
    const save = () => {
      const trimmed = name.trim();
      if (trimmed === '' || !state.pending) return;
      const { x, y, width, height } = state.pending;
      project.addCaptureWindow(trimmed, x, y, width, height);
      state.setPending(null);
      setName('');
    };
    return (
      <div className="print-areas-panel" data-role="print-areas-panel">
        <label className="field">
          <span className="field__label">{translate('Nome della nuova area di stampa:')}</span>
          <input className="field__input" autoFocus value={name} placeholder={translate('es. Rack sala regia')} onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && save()} />
        </label>
        <div className="print-areas-panel__row">
          <button type="button" className="button button--small button--primary" disabled={name.trim() === ''} onClick={save}>
            {translate('Salva')}
          </button>
          <button
            type="button"
            className="button button--small"
            onClick={() => {
              state.setPending(null);
              setName('');
            }}
          >
            {translate('Annulla')}
          </button>
        </div>
      </div>
    );
  }

  const commitRename = () => {
    if (renaming && renaming.name.trim() !== '') project.renameCaptureWindow(renaming.id, renaming.name.trim());
    setRenaming(null);
  };

  return (
    <div className="print-areas-panel" data-role="print-areas-panel">
      <div className="print-areas-panel__row">
        <button type="button" className="button button--small" onClick={() => state.setPending(visibleRect())}>
          {translate('+ Salva vista corrente')}
        </button>
        <button
          type="button"
          className="button button--small"
          title={translate('Traccia un rettangolo direttamente sul canvas — non sposta i dispositivi mentre disegni')}
          onClick={() => {
            state.setDrawing(true);
            state.setPanelOpen(false);
          }}
        >
          {translate('▭ Disegna un rettangolo…')}
        </button>
      </div>
      {list.length === 0 ? (
        <p className="muted">
          {translate("Nessuna area di stampa — inquadra l'area che ti interessa (scorri/trascina) poi salvala, oppure traccia un rettangolo a mano, per poterla ristampare da sola.")}
        </p>
      ) : (
        <ul className="print-areas-panel__list">
          {list.map((area) => {
            const chosen = captureWindowDeviceIds(area);
            const selected = state.selectedId === area.id;
            return (
              <li key={area.id} className={`print-areas-panel__area${selected ? ' is-selected' : ''}`} data-role="print-area-row">
                <div className="print-areas-panel__row">
                  {renaming?.id === area.id ? (
                    <input
                      className="field__input"
                      autoFocus
                      value={renaming.name}
                      onChange={(e) => setRenaming({ id: area.id, name: e.target.value })}
                      onBlur={commitRename}
                      onKeyDown={(e) => {
                        if (e.key === 'Enter') e.currentTarget.blur();
                        if (e.key === 'Escape') {
                          e.stopPropagation();
                          setRenaming(null);
                        }
                      }}
                    />
                  ) : (
                    <button
                      type="button"
                      className="print-areas-panel__name"
                      title={translate('Seleziona per spostarla/ridimensionarla sul canvas (doppio clic per rinominare)')}
                      onClick={() => state.setSelectedId(area.id)}
                      onDoubleClick={() => setRenaming({ id: area.id, name: area.name })}
                    >
                      {area.name}
                      {chosen ? ` · ${translate('{0} disp.', [chosen.length])}` : ''}
                    </button>
                  )}
                  <button type="button" className="button button--small button--icon" title={translate('Rinomina area di stampa')} aria-label={translate('Rinomina area di stampa')} onClick={() => setRenaming({ id: area.id, name: area.name })}>
                    ✎
                  </button>
                  <button
                    type="button"
                    className="button button--small button--icon"
                    title={translate('Elimina area di stampa')}
                    aria-label={translate('Elimina area di stampa')}
                    onClick={() => {
                      project.removeCaptureWindow(area.id);
                      state.forget(area.id);
                    }}
                  >
                    ×
                  </button>
                </div>
                {selected && (
                  <>
                    <div className="print-areas-panel__row">
                      <select aria-label={translate('Formato preferito')} value={area.paper ?? ''} onChange={(e) => project.updateCaptureWindow(area.id, { paper: (e.target.value || null) as Paper | null })}>
                        <option value="">{translate('Formato: come export')}</option>
                        {PAPER_FORMATS.map((paper) => (
                          <option key={paper} value={paper}>
                            {paper}
                          </option>
                        ))}
                      </select>
                      <select aria-label={translate('Orientamento preferito')} value={area.orientation ?? ''} onChange={(e) => project.updateCaptureWindow(area.id, { orientation: e.target.value || null })}>
                        <option value="">{translate('Orient.: come export')}</option>
                        <option value="landscape">{translate('Orizzontale')}</option>
                        <option value="portrait">{translate('Verticale')}</option>
                      </select>
                    </div>
                    <PrintAreaDevicesPanel area={area} viewOn={state.viewId === area.id} onToggleView={() => state.toggleView(area.id)} />
                  </>
                )}
              </li>
            );
          })}
        </ul>
      )}
      <p className="muted">{translate('Selezionane una per spostarla o ridimensionarla sul canvas. Si esportano da 🖨 Esporta / Stampa → 📐 PDF multi-foglio (Aree di stampa).')}</p>
    </div>
  );
}
