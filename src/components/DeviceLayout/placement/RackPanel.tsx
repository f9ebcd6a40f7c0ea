// The "Rack" tool's panel: every rack of the project and where it stands; a rack placed here is
// selected by a click, any other is armed for placing by the next click on the plan.

import { translate } from '../../../i18n';
import type { Rack } from '../../../project/catalogue/stores';

interface Props {
  racks: ReadonlyArray<Rack>;
  drawingId: string;
  drawingIds: ReadonlySet<string>;
  selectedId: string | null;
  armedId: string | null;
  canEdit: boolean;
  onSelect(id: string): void;
  onArm(id: string | null): void;
  onRemove(id: string): void;
}

const finite = (n: unknown): n is number => typeof n === 'number' && Number.isFinite(n);

export function rackPlacement(rack: Rack, drawingId: string, drawingIds: ReadonlySet<string>): 'here' | 'elsewhere' | 'none' {
  if (!rack.layoutDrawingId || !drawingIds.has(rack.layoutDrawingId) || !finite(rack.layoutX) || !finite(rack.layoutY)) return 'none';
  return rack.layoutDrawingId === drawingId ? 'here' : 'elsewhere';
}

export function RackPanel({ racks, drawingId, drawingIds, selectedId, armedId, canEdit, onSelect, onArm, onRemove }: Props) {
  const stateText = { here: translate('qui'), elsewhere: translate('su altro disegno'), none: translate('non posizionato') };
  const selected = racks.find((r) => r.id === selectedId && rackPlacement(r, drawingId, drawingIds) === 'here') ?? null;
  return (
    <section className="device-layout__section" data-role="rack-panel">
      <h4>{translate('Rack')}</h4>
      <p className="device-layout__hint">
        {translate('I dispositivi montati in un rack (assegnati in Rack Layout) seguono automaticamente la sua posizione — non hanno un proprio simbolo separato sul disegno.')}
      </p>
      {racks.length === 0 ? (
        <p className="device-layout__empty">{translate('Nessun rack nel progetto — creane uno da Rack Layout.')}</p>
      ) : (
        <ul className="device-layout__devices">
          {racks.map((r) => {
            const state = rackPlacement(r, drawingId, drawingIds);
            return (
              <li key={r.id} className={`device-layout__device${r.id === selectedId || r.id === armedId ? ' is-active' : ''}`} data-role="layout-rack-row" data-rack-id={r.id} data-state={state}>
                <button type="button" className="button button--ghost" disabled={!canEdit && state !== 'here'} onClick={() => (state === 'here' ? onSelect(r.id) : onArm(r.id === armedId ? null : r.id))}>
                  {r.name || r.id}
                </button>
                <span className="muted">{stateText[state]}</span>
              </li>
            );
          })}
        </ul>
      )}
      {armedId && (
        <p data-role="rack-armed">
          {translate('Clicca sul disegno per posizionare il rack.')}{' '}
          <button type="button" className="button button--ghost" onClick={() => onArm(null)}>
            {translate('✕ Annulla')}
          </button>
        </p>
      )}
      {selected && (
        <button type="button" className="button" data-role="unplace-rack" disabled={!canEdit} onClick={() => onRemove(selected.id)}>
          {translate('✕ Rimuovi dal disegno')}
        </button>
      )}
    </section>
  );
}
