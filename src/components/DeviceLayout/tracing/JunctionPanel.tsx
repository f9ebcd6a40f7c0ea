// The junction points' section: the project's junctions across plans, a new one by name, the
// armed placement, and the selected junction's points per floor.
import { useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { removeDeviceLayoutJunction, removeJunctionPoint, renameDeviceLayoutJunction, setDeviceLayoutJunctionColor, type LayoutJunction } from '../../../project/catalogue/stores';
import { Swatch } from './OutlinePanels';
import { setTracingSelection } from './tracingSelection';
import type { PendingJunction, TracingState } from './useTracingState';

export const floorCountText = (n: number) => translatePlural(n, '{n} piano', '{n} piani');

/** " di "name"" for a new junction, " su "name"" for an existing one. */
export function pendingPhrase(pending: PendingJunction, junctions: readonly LayoutJunction[]): string {
  if (pending.kind === 'new') return translate('di "{0}"', [pending.name]);
  return translate('su "{0}"', [junctions.find((j) => j.id === pending.id)?.name ?? '']);
}

export function NewJunctionForm({ state }: { state: TracingState }) {
  const [name, setName] = useState('');
  return (
    <div className="device-layout__row">
      <input className="field__input" data-role="junction-name" aria-label={translate('Nome')} value={name} placeholder={translate('Nome, es. Cavedio 1')} onChange={(e) => setName(e.target.value)} />
      <button
        type="button"
        className="button"
        data-role="junction-new"
        disabled={name.trim() === ''}
        onClick={() => {
          state.arm({ kind: 'new', name: name.trim() });
          setName('');
        }}
      >
        {translate('+ Nuova')}
      </button>
    </div>
  );
}

export function JunctionHead({ junction }: { junction: LayoutJunction }) {
  return (
    <div className="device-layout__row">
      <input type="color" aria-label={translate('Colore')} value={junction.color} onChange={(e) => setDeviceLayoutJunctionColor(junction.id, e.target.value)} />
      <input className="field__input" aria-label={translate('Nome')} value={junction.name} onChange={(e) => renameDeviceLayoutJunction(junction.id, e.target.value)} />
    </div>
  );
}

export function JunctionPanel({ state }: { state: TracingState }) {
  const { junctions, pending } = state;
  const selected = junctions.find((j) => j.id === state.selection.junctionId) ?? null;
  const floorName = (floorId: string) => state.allFloors.find((f) => f.id === floorId)?.name ?? translate('(piano non trovato)');
  return (
    <section className="device-layout__section" data-role="junction-section">
      <h4>{translate('Punti di giunzione')}</h4>
      <p className="device-layout__hint">{translate('Un cavo tra due piani stima la lunghezza solo se un punto di giunzione collega quei due piani (ed entrambi hanno una quota impostata).')}</p>
      <h5>{translate('Giunzioni di progetto')}</h5>
      <ul className="device-layout__list tracing-list">
        {junctions.map((j) => (
          <li key={j.id}>
            <button type="button" className={`button button--ghost${selected?.id === j.id ? ' is-active' : ''}`} data-role="junction-row" onClick={() => setTracingSelection({ junctionId: j.id })}>
              <Swatch color={j.color} />
              {j.name} · {floorCountText(j.points.length)}
            </button>
          </li>
        ))}
      </ul>
      {pending ? (
        <div data-role="junction-armed">
          <p>{`${translate('Clicca sul disegno, dentro il contorno di un piano, per posizionare il punto')} ${pendingPhrase(pending, junctions)}.`}</p>
          <button type="button" className="button button--ghost" onClick={() => state.arm(null)}>
            {translate('✕ Annulla')}
          </button>
        </div>
      ) : (
        <NewJunctionForm state={state} />
      )}
      {selected && (
        <div data-role="selected-junction">
          <JunctionHead junction={selected} />
          {!pending && (
            <button type="button" className="button" data-role="junction-add-point" onClick={() => state.arm({ kind: 'existing', id: selected.id })}>
              {translate('+ Aggiungi punto su un altro piano')}
            </button>
          )}
          <h5>{translate('Punti per piano')}</h5>
          <ul className="device-layout__list tracing-list">
            {selected.points.map((p) => (
              <li key={p.floorId} data-role="junction-point">
                {floorName(p.floorId)}
                <button
                  type="button"
                  className="button button--ghost"
                  title={translate('Rimuovi il punto di giunzione da questo piano')}
                  aria-label={translate('Rimuovi il punto di giunzione da questo piano')}
                  onClick={() => removeJunctionPoint(selected.id, p.floorId)}
                >
                  ✕
                </button>
              </li>
            ))}
          </ul>
          <button type="button" className="button button--danger" data-role="junction-delete" onClick={() => removeDeviceLayoutJunction(selected.id)}>
            {translate('🗑 Elimina giunzione')}
          </button>
        </div>
      )}
    </section>
  );
}
