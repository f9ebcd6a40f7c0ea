// The tools panel's sections for traced zones and floors: drawing a new outline, the selected
// zone or floor with its settings and reshaping, and the lists of the plan's zones and floors.
import { translate, translatePlural } from '../../../i18n';
import {
  removeDeviceLayoutFloor,
  removeDeviceLayoutZone,
  renameDeviceLayoutFloor,
  renameDeviceLayoutZone,
  setDeviceLayoutFloorColor,
  setDeviceLayoutFloorElevation,
  setDeviceLayoutFloorRef,
  setDeviceLayoutZoneColor,
  setDeviceLayoutZoneZone,
  useFloors,
  useZones,
  type LayoutFloor,
  type LayoutZone,
} from '../../../project/catalogue/stores';
import { floorOfZone } from './floorClaims';
import { setTracingSelection } from './tracingSelection';
import { TOOL_OF, type OutlineKind, type TracingState } from './useTracingState';

export function draftCountText(kind: OutlineKind, n: number): string {
  if (n < 3) return translatePlural(n, '{n} punto — clicca sul disegno per continuare il contorno (minimo 3 punti).', '{n} punti — clicca sul disegno per continuare il contorno (minimo 3 punti).');
  return kind === 'zone'
    ? translatePlural(n, '{n} punto tracciato — continua a cliccare o chiudi la zona qui sotto.', '{n} punti tracciati — continua a cliccare o chiudi la zona qui sotto.')
    : translatePlural(n, '{n} punto tracciato — continua a cliccare o chiudi il piano qui sotto.', '{n} punti tracciati — continua a cliccare o chiudi il piano qui sotto.');
}

/** The project zone select of a traced zone: its name, or empty for none. */
export function ProjectZoneSelect({ value, onChange, label }: { value: string; onChange(name: string): void; label?: string }) {
  const zones = useZones();
  return (
    <select className="field__input" data-role="project-zone" aria-label={label ?? translate('Zona di progetto')} value={value} onChange={(e) => onChange(e.target.value)}>
      <option value="">{translate('— nessuna zona di progetto —')}</option>
      {value !== '' && !zones.some((z) => z.name === value) && <option value={value}>{value}</option>}
      {zones.map((z) => (
        <option key={z.id} value={z.name}>
          {z.name}
        </option>
      ))}
    </select>
  );
}

/** The catalogue floor select of a traced floor: its id, or empty for none. */
export function CatalogueFloorSelect({ value, onChange }: { value: string; onChange(id: string, name: string): void }) {
  const floors = useFloors();
  return (
    <select className="field__input" data-role="catalogue-floor" aria-label={translate('Piano di progetto')} value={value} onChange={(e) => onChange(e.target.value, floors.find((f) => f.id === e.target.value)?.name ?? '')}>
      <option value="">{translate('— nessun piano di progetto —')}</option>
      {floors.map((f) => (
        <option key={f.id} value={f.id}>
          {f.name}
        </option>
      ))}
    </select>
  );
}

/** The name, link and save of a draft from its third point on. */
export function DraftCloseForm({ state, saveLabel, floorId, namePlaceholder }: { state: TracingState; saveLabel: string; floorId?: string | null; namePlaceholder?: string }) {
  const { draft } = state;
  if (!draft || draft.points.length < 3) return null;
  return (
    <div className="device-layout__form" data-role="draft-close">
      {draft.kind === 'floor' && <CatalogueFloorSelect value={draft.link} onChange={(id, name) => state.editDraft({ link: id, name: draft.name.trim() === '' ? name : draft.name })} />}
      <input
        className="field__input"
        data-role="draft-name"
        aria-label={translate('Nome')}
        value={draft.name}
        placeholder={namePlaceholder ?? (draft.kind === 'zone' ? translate('Nome, es. Sala Regia') : translate('Nome, es. Piano Superiore'))}
        onChange={(e) => state.editDraft({ name: e.target.value })}
      />
      {draft.kind === 'zone' && floorId === undefined && <ProjectZoneSelect value={draft.link} onChange={(link) => state.editDraft({ link })} />}
      <button type="button" className="button button--primary" data-role="draft-save" disabled={!state.canSave} onClick={() => state.saveDraft(floorId)}>
        {saveLabel}
      </button>
    </div>
  );
}

export function TraceSection({ state, kind }: { state: TracingState; kind: OutlineKind }) {
  const draft = state.draft?.kind === kind ? state.draft : null;
  return (
    <section className="device-layout__section" data-role={`${kind}-trace-section`}>
      <h4>{kind === 'zone' ? translate('Traccia zone') : translate('Traccia piani')}</h4>
      {kind === 'floor' && (
        <p className="device-layout__hint">
          {translate('Usalo solo se questo foglio contiene più di un piano — traccia il contorno di ciascuno così i cavi non collegano per errore dispositivi su piani diversi.')}
        </p>
      )}
      {!draft ? (
        <button type="button" className="button" data-role="draft-start" onClick={() => state.startDraft(kind)}>
          {kind === 'zone' ? translate('+ Traccia nuova zona') : translate('+ Traccia nuovo piano')}
        </button>
      ) : (
        <>
          <p data-role="draft-count">{draftCountText(kind, draft.points.length)}</p>
          <DraftCloseForm state={state} saveLabel={kind === 'zone' ? translate('✓ Chiudi e salva zona') : translate('✓ Chiudi e salva piano')} />
          <button type="button" className="button button--ghost" data-role="draft-cancel" onClick={state.cancelDraft}>
            {translate('✕ Annulla')}
          </button>
        </>
      )}
    </section>
  );
}

/** "✎ Modifica forma" / "✓ Fine modifica forma", and the hint when the tool cannot reshape. */
export function ShapeEditToggle({ state, kind, id }: { state: TracingState; kind: OutlineKind; id: string }) {
  const on = state.editing?.kind === kind && state.editing.id === id;
  return (
    <>
      <button
        type="button"
        className="button"
        data-role="shape-edit"
        aria-pressed={on}
        onClick={() => {
          state.setEditing(on ? null : { kind, id });
          if (!on) state.context.setTool(TOOL_OF[kind]);
        }}
      >
        {on ? translate('✓ Fine modifica forma') : translate('✎ Modifica forma')}
      </button>
      {on && state.context.tool !== TOOL_OF[kind] && (
        <p className="device-layout__hint">
          {kind === 'zone' ? translate('Seleziona lo strumento "Traccia zone" per trascinare i vertici.') : translate('Seleziona lo strumento "Traccia piani" per trascinare i vertici.')}
        </p>
      )}
    </>
  );
}

export function SelectedZoneSection({ state, zone }: { state: TracingState; zone: LayoutZone }) {
  return (
    <section className="device-layout__section" data-role="selected-zone">
      <h4>{translate('Zona selezionata')}</h4>
      <div className="device-layout__row">
        <input type="color" aria-label={translate('Colore')} value={zone.color} onChange={(e) => setDeviceLayoutZoneColor(zone.id, e.target.value)} />
        <input className="field__input" data-role="zone-name" aria-label={translate('Nome')} value={zone.name} onChange={(e) => renameDeviceLayoutZone(zone.id, e.target.value)} />
      </div>
      <ProjectZoneSelect value={zone.zone} onChange={(name) => setDeviceLayoutZoneZone(zone.id, name)} />
      <ShapeEditToggle state={state} kind="zone" id={zone.id} />
      <button type="button" className="button button--danger" data-role="zone-delete" onClick={() => removeDeviceLayoutZone(zone.id)}>
        {translate('🗑 Elimina zona tracciata')}
      </button>
    </section>
  );
}

export function ElevationField({ floor }: { floor: LayoutFloor }) {
  return (
    <label className="field">
      <span className="field__label">{translate('Quota (m)')}</span>
      <input
        className="field__input"
        type="number"
        step="any"
        data-role="floor-elevation"
        placeholder={translate('es. 3.5')}
        value={floor.elevationM ?? ''}
        onChange={(e) => {
          const text = e.target.value.trim();
          const value = Number(text);
          if (text === '') setDeviceLayoutFloorElevation(floor.id, null);
          else if (Number.isFinite(value)) setDeviceLayoutFloorElevation(floor.id, value);
        }}
      />
    </label>
  );
}

export function SelectedFloorSection({ state, floor }: { state: TracingState; floor: LayoutFloor }) {
  return (
    <section className="device-layout__section" data-role="selected-floor">
      <h4>{translate('Piano selezionato')}</h4>
      <FloorSettings floor={floor} />
      <ShapeEditToggle state={state} kind="floor" id={floor.id} />
      <button type="button" className="button button--danger" data-role="floor-delete" onClick={() => removeDeviceLayoutFloor(floor.id)}>
        {translate('🗑 Elimina piano tracciato')}
      </button>
    </section>
  );
}

export function FloorSettings({ floor }: { floor: LayoutFloor }) {
  return (
    <>
      <div className="device-layout__row">
        <input type="color" aria-label={translate('Colore')} value={floor.color} onChange={(e) => setDeviceLayoutFloorColor(floor.id, e.target.value)} />
        <input className="field__input" data-role="floor-name" aria-label={translate('Nome')} value={floor.name} onChange={(e) => renameDeviceLayoutFloor(floor.id, e.target.value)} />
      </div>
      <CatalogueFloorSelect value={floor.floorRefId ?? ''} onChange={(id) => setDeviceLayoutFloorRef(floor.id, id || null)} />
      <ElevationField floor={floor} />
    </>
  );
}

export const Swatch = ({ color }: { color: string }) => <span className="device-layout__swatch" style={{ display: 'inline-block', width: 10, height: 10, borderRadius: 2, background: color, marginInlineEnd: 4 }} />;

export function ZoneList({ state, title, zones }: { state: TracingState; title: string; zones: readonly LayoutZone[] }) {
  return (
    <section className="device-layout__section" data-role="traced-zones">
      <h4>{title}</h4>
      <ul className="device-layout__list tracing-list">
        {zones.map((z) => (
          <li key={z.id}>
            <button type="button" className={`button button--ghost${state.selection.zoneId === z.id ? ' is-active' : ''}`} data-role="traced-zone" onClick={() => setTracingSelection({ zoneId: z.id })}>
              <Swatch color={z.color} />
              {z.name}
              {z.zone ? ` · ${z.zone}` : ''}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function FloorList({ state, title }: { state: TracingState; title: string }) {
  const catalogue = useFloors();
  return (
    <section className="device-layout__section" data-role="traced-floors">
      <h4>{title}</h4>
      <ul className="device-layout__list tracing-list">
        {state.floors.map((f) => (
          <li key={f.id}>
            <button
              type="button"
              className={`button button--ghost${state.selection.floorId === f.id ? ' is-active' : ''}`}
              data-role="traced-floor"
              onClick={() => setTracingSelection({ floorId: state.selection.floorId === f.id ? null : f.id })}
            >
              <Swatch color={f.color} />
              {f.name}
              {f.floorRefId ? ` · ${catalogue.find((c) => c.id === f.floorRefId)?.name ?? ''}` : ''}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}

/** The zones of the plan, only those of the selected floor when one is selected. */
export function zonesShown(state: TracingState): LayoutZone[] {
  const floorId = state.selection.floorId;
  return floorId ? state.zones.filter((z) => floorOfZone(z, state.floors) === floorId) : state.zones;
}
