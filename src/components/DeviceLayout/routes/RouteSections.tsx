// The tools-panel sections of the plan's cables: the selected cable with its estimate, the cable
// route tool's help, the shared routes with their draft, the selected shared route, and the two
// switches that show local cables and cables between zones.

import { translate, translatePlural } from '../../../i18n';
import type { LayoutRoute, Zone } from '../../../project/catalogue/stores';
import type { PortTypeMap } from '../../../library/portTypes';

export function CableSwitchesSection({ local, betweenZones, onChange }: { local: boolean; betweenZones: boolean; onChange(local: boolean, betweenZones: boolean): void }) {
  return (
    <section className="device-layout__section" data-role="cable-switches">
      <label className="device-layout__row">
        <input type="checkbox" data-role="show-local-cables" checked={local} onChange={(e) => onChange(e.target.checked, betweenZones)} />
        {translate('Mostra cavi locali')}
      </label>
      <label className="device-layout__row">
        <input type="checkbox" data-role="show-zone-cables" checked={betweenZones} onChange={(e) => onChange(local, e.target.checked)} />
        {translate('Mostra cavi fra zone')}
      </label>
    </section>
  );
}

export interface SelectedCableProps {
  code: string;
  length: string | null;
  via: string | null;
  hasRoute: boolean;
  onAutoTrace(): void;
  onRemoveRoute(): void;
}

export function SelectedCableSection(props: SelectedCableProps) {
  return (
    <section className="device-layout__section" data-role="selected-cable">
      <h4>{translate('Cavo selezionato')}</h4>
      <p>{props.code.trim() || translate('(senza codice)')}</p>
      <p data-role="cable-estimate">
        {props.length === null
          ? translate('Calibra questo disegno per stimare la lunghezza.')
          : translate('Lunghezza stimata: {0}{1}', [props.length, props.via ? ` ${translate('(via {0})', [props.via])}` : ''])}
      </p>
      <div className="device-layout__row">
        <button type="button" className="button" data-role="cable-auto-trace" onClick={props.onAutoTrace}>
          {translate('🪄 Traccia automaticamente')}
        </button>
        {props.hasRoute && (
          <button type="button" className="button" data-role="cable-remove-route" onClick={props.onRemoveRoute}>
            {translate('🗑 Rimuovi percorso manuale')}
          </button>
        )}
      </div>
    </section>
  );
}

export function CableRouteToolSection({ cableSelected }: { cableSelected: boolean }) {
  return (
    <section className="device-layout__section" data-role="route-tool">
      <h4>{translate('Percorso cavo')}</h4>
      <p className="device-layout__hint">
        {cableSelected
          ? translate('Doppio click sul cavo per aggiungere un vertice, trascina un vertice per spostarlo, doppio click su un vertice per rimuoverlo.')
          : translate('Seleziona un cavo con entrambi gli estremi posizionati su questo disegno.')}
      </p>
    </section>
  );
}

export interface RouteDraft {
  points: Array<{ x: number; y: number }>;
  /** Automatic tracing armed: waiting for the start, then for the end. */
  auto: null | { start: { x: number; y: number } | null };
  name: string;
  fromZone: string;
  toZone: string;
  signalTypes: string[];
}

export const emptyDraft = (): RouteDraft => ({ points: [], auto: null, name: '', fromZone: '', toZone: '', signalTypes: [] });

function ZoneSelect({ value, zones, placeholder, role, onChange }: { value: string; zones: ReadonlyArray<Zone>; placeholder: string; role: string; onChange(zone: string): void }) {
  const floors = [...new Set(zones.map((z) => z.floor || ''))];
  const names = new Set(zones.map((z) => z.name));
  return (
    <select className="field__input" data-role={role} value={value} aria-label={placeholder} onChange={(e) => onChange(e.target.value)}>
      <option value="">{placeholder}</option>
      {value !== '' && !names.has(value) && <option value={value}>{value}</option>}
      {floors.map((floor) => {
        const options = zones.filter((z) => (z.floor || '') === floor).map((z) => (
          <option key={z.id} value={z.name}>
            {z.name}
          </option>
        ));
        return floor ? (
          <optgroup key={floor} label={floor}>
            {options}
          </optgroup>
        ) : (
          options
        );
      })}
    </select>
  );
}

interface RouteFieldsProps {
  name: string;
  fromZone: string;
  toZone: string;
  signalTypes: string[];
  zones: ReadonlyArray<Zone>;
  portTypes: PortTypeMap;
  onChange(patch: Partial<Pick<RouteDraft, 'name' | 'fromZone' | 'toZone' | 'signalTypes'>>): void;
}

function RouteFields(props: RouteFieldsProps) {
  const chosen = new Set(props.signalTypes);
  return (
    <>
      <input className="field__input" data-role="route-name" value={props.name} placeholder={translate('Nome, es. Canalina corridoio')} aria-label={translate('Nome')} onChange={(e) => props.onChange({ name: e.target.value })} />
      <ZoneSelect role="route-from-zone" value={props.fromZone} zones={props.zones} placeholder={translate('Da zona...')} onChange={(fromZone) => props.onChange({ fromZone })} />
      <ZoneSelect role="route-to-zone" value={props.toZone} zones={props.zones} placeholder={translate('A zona...')} onChange={(toZone) => props.onChange({ toZone })} />
      <p className="device-layout__hint">{translate('Tipi cavo (vuoto = predefinito per questa coppia di zone)')}</p>
      <div className="route-signal-types">
        {[...props.portTypes.values()].map((t) => (
          <label key={t.id} className="device-layout__row">
            <input
              type="checkbox"
              checked={chosen.has(t.id)}
              onChange={(e) => props.onChange({ signalTypes: e.target.checked ? [...props.signalTypes, t.id] : props.signalTypes.filter((id) => id !== t.id) })}
            />
            <span style={{ display: 'inline-block', width: 10, height: 10, borderRadius: 2, background: t.color }} />
            {t.label}
          </label>
        ))}
      </div>
    </>
  );
}

export interface SharedRoutesProps {
  routes: LayoutRoute[];
  selectedRouteId: string | null;
  draft: RouteDraft | null;
  zones: ReadonlyArray<Zone>;
  portTypes: PortTypeMap;
  onSelect(id: string): void;
  onNew(): void;
  onArmAuto(): void;
  onDraft(patch: Partial<RouteDraft>): void;
  onSave(): void;
  onCancel(): void;
}

const draftText = (draft: RouteDraft) => {
  if (draft.auto) return draft.auto.start ? translate('Clicca il punto di arrivo sul disegno.') : translate('Clicca il punto di partenza sul disegno.');
  if (draft.points.length === 0) return translate('Clicca sul disegno per iniziare a tracciare.');
  return translatePlural(draft.points.length, '{n} punto tracciato — continua a cliccare per aggiungerne.', '{n} punti tracciati — continua a cliccare per aggiungerne.');
};

export const draftSavable = (draft: RouteDraft) => draft.points.length >= 2 && draft.name.trim() !== '' && draft.fromZone !== '' && draft.toZone !== '';

export function SharedRoutesSection(props: SharedRoutesProps) {
  const { draft } = props;
  return (
    <section className="device-layout__section" data-role="shared-routes">
      <h4>{translate('Percorsi condivisi')}</h4>
      {!draft ? (
        <>
          <p className="device-layout__hint">{translate('Seleziona un percorso per modificarlo (doppio click per aggiungere/rimuovere un vertice, trascina per spostarlo), oppure traccia un nuovo percorso.')}</p>
          <button type="button" className="button" data-role="route-new" onClick={props.onNew}>
            {translate('+ Nuovo percorso')}
          </button>
        </>
      ) : (
        <>
          <p className="device-layout__hint" data-role="route-draft-status">
            {draftText(draft)}
          </p>
          {draft.points.length === 0 && !draft.auto && (
            <button type="button" className="button" data-role="route-auto-trace" onClick={props.onArmAuto}>
              {translate('🪄 Traccia automaticamente')}
            </button>
          )}
          {draft.points.length >= 2 && (
            <>
              <RouteFields {...draft} zones={props.zones} portTypes={props.portTypes} onChange={props.onDraft} />
              <button type="button" className="button" data-role="route-save" disabled={!draftSavable(draft)} onClick={props.onSave}>
                {translate('✓ Salva percorso')}
              </button>
            </>
          )}
          <button type="button" className="button" data-role="route-cancel" onClick={props.onCancel}>
            {translate('✕ Annulla')}
          </button>
        </>
      )}
      <ul className="layer-panel__list">
        {props.routes.map((r) => (
          <li key={r.id}>
            <button type="button" className={`button button--ghost${r.id === props.selectedRouteId ? ' is-active' : ''}`} data-role="route-row" data-route-id={r.id} onClick={() => props.onSelect(r.id)}>
              {r.name} · {r.fromZone} ↔ {r.toZone}
            </button>
          </li>
        ))}
      </ul>
    </section>
  );
}

export interface SelectedRouteProps {
  route: LayoutRoute;
  zones: ReadonlyArray<Zone>;
  portTypes: PortTypeMap;
  onChange(patch: Partial<Pick<LayoutRoute, 'name' | 'fromZone' | 'toZone' | 'signalTypes'>>): void;
  onRetrace(): void;
  onDelete(): void;
}

export function SelectedRouteSection(props: SelectedRouteProps) {
  const { route } = props;
  return (
    <section className="device-layout__section" data-role="selected-route">
      <h4>{translate('Percorso selezionato')}</h4>
      <RouteFields name={route.name} fromZone={route.fromZone} toZone={route.toZone} signalTypes={route.signalTypes ?? []} zones={props.zones} portTypes={props.portTypes} onChange={props.onChange} />
      <div className="device-layout__row">
        <button type="button" className="button" data-role="route-retrace" onClick={props.onRetrace}>
          {translate('🪄 Ritraccia automaticamente')}
        </button>
        <button type="button" className="button" data-role="route-delete" onClick={props.onDelete}>
          {translate('🗑 Elimina percorso')}
        </button>
      </div>
    </section>
  );
}
