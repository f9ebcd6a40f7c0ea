// The left column of the Electrical Panel Layout: the new panel form, then the DIN-mountable
// devices waiting for a panel and the module catalogue. Entries drag onto a panel row, or arm
// with 📍 and are placed by the next tap on a panel.
import { useState, type ReactElement } from 'react';
import { sourceText, translate, translatePlural } from '../../i18n';
import { DIN_MODULE_TYPES } from '../../library/accessories/dinModuleTypes';
import type { Zone } from '../../project/catalogue/stores';
import type { Device } from '../../project/records';
import { dinModuleWidthOf } from '../Canvas/properties/deviceMounting';
import { splitByZone } from '../Rack/rackCandidates';
import { DIN_DEVICE_DRAG_TYPE, DIN_MODULE_DRAG_TYPE } from './dinDrop';
import { DEFAULT_DIN_MODULES_PER_ROW, DEFAULT_DIN_ROWS, dinPanelOptions, type DinMounting } from './dinGeometry';

export type DinArmed = { kind: 'device'; id: string; label: string } | { kind: 'module'; typeId: string; label: string } | null;

export interface NewDinPanel {
  name: string;
  mounting: DinMounting;
  rows: number;
  modulesPerRow: number;
  zone: string;
}

export interface DinCandidatesPanelProps {
  zones: ReadonlyArray<Zone>;
  candidates: ReadonlyArray<Device>;
  canEdit: boolean;
  zoneFilter: string;
  onZoneFilter: (zone: string) => void;
  armed: DinArmed;
  onArm: (item: DinArmed) => void;
  onAddPanel: (panel: NewDinPanel) => void;
}

const ARM_TITLE = sourceText('Tocca, poi tocca una fila in un quadro per posizionarlo');

export const modulesText = (n: number) => translatePlural(n, '{n} modulo', '{n} moduli');

function NewPanelForm({ zones, onAddPanel }: Pick<DinCandidatesPanelProps, 'zones' | 'onAddPanel'>) {
  const [draft, setDraft] = useState<NewDinPanel>({ name: '', mounting: 'surface', rows: DEFAULT_DIN_ROWS, modulesPerRow: DEFAULT_DIN_MODULES_PER_ROW, zone: '' });
  const set = (patch: Partial<NewDinPanel>) => setDraft((d) => ({ ...d, ...patch }));
  const add = () => {
    if (!draft.name.trim()) return;
    onAddPanel({ ...draft, name: draft.name.trim() });
    set({ name: '' });
  };
  return (
    <div className="din-new" data-role="din-new-panel">
      <label className="rack-field">
        <span className="field__label">{translate('Nome nuovo quadro')}</span>
        <input className="field__input" placeholder={translate('Esempio: QE Piano 1')} value={draft.name} onChange={(e) => set({ name: e.target.value })} onKeyDown={(e) => e.key === 'Enter' && add()} />
      </label>
      <label className="rack-field">
        <span className="field__label">{translate('Installazione')}</span>
        <select className="field__input" value={draft.mounting} onChange={(e) => set({ mounting: e.target.value as DinMounting })}>
          {dinPanelOptions.mountings.map((m) => (
            <option key={m.id} value={m.id}>
              {translate(m.label)}
            </option>
          ))}
        </select>
      </label>
      <div className="din-new__row">
        <label className="rack-field">
          <span className="field__label">{translate('File DIN')}</span>
          <select className="field__input" value={draft.rows} onChange={(e) => set({ rows: Number(e.target.value) })}>
            {dinPanelOptions.rows.map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>
        </label>
        <label className="rack-field">
          <span className="field__label">{translate('Moduli per fila')}</span>
          <select className="field__input" value={draft.modulesPerRow} onChange={(e) => set({ modulesPerRow: Number(e.target.value) })}>
            {dinPanelOptions.modulesPerRow.map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>
        </label>
      </div>
      {zones.length > 0 && (
        <label className="rack-field">
          <span className="field__label">{translate('Zona')}</span>
          <select className="field__input" value={draft.zone} onChange={(e) => set({ zone: e.target.value })}>
            <option value="">{translate('— nessuna —')}</option>
            {zones.map((z) => (
              <option key={z.id} value={z.name}>
                {z.name}
              </option>
            ))}
          </select>
        </label>
      )}
      <p className="rack-note" data-role="din-capacity">
        {translate('Capacità:')} {modulesText(draft.rows * draft.modulesPerRow)} ({draft.rows} × {draft.modulesPerRow})
      </p>
      <button type="button" className="button button--primary button--small" onClick={add}>
        {translate('+ Aggiungi')}
      </button>
    </div>
  );
}

export function DinCandidatesPanel({ zones, candidates, canEdit, zoneFilter, onZoneFilter, armed, onArm, onAddPanel }: DinCandidatesPanelProps) {
  const [tab, setTab] = useState<'devices' | 'accessories'>('devices');

  const entry = (d: Device) => {
    const active = armed?.kind === 'device' && armed.id === d.id;
    const label = d.label || d.id;
    return (
      <li
        key={d.id}
        className="rack-candidate"
        data-role="din-candidate"
        data-id={d.id}
        draggable={canEdit}
        onDragStart={(e) => {
          e.dataTransfer.setData(DIN_DEVICE_DRAG_TYPE, d.id);
          e.dataTransfer.effectAllowed = 'move';
        }}
      >
        <span className="rack-candidate__label">{label}</span>
        <span className="rack-badge">{`${dinModuleWidthOf(d)}m`}</span>
        {canEdit && (
          <button type="button" className={`button button--small button--quiet rack-arm${active ? ' rack-arm--active' : ''}`} title={translate(ARM_TITLE)} aria-pressed={active} onClick={() => onArm(active ? null : { kind: 'device', id: d.id, label })}>
            📍
          </button>
        )}
      </li>
    );
  };
  const list = (devices: ReadonlyArray<Device>, render: (d: Device) => ReactElement) => <ul className="rack-candidates__list">{devices.map(render)}</ul>;
  const { inZone, others } = zoneFilter ? splitByZone(candidates, zoneFilter) : { inZone: [], others: [] };

  return (
    <div className="rack-candidates" data-role="din-candidates">
      <h3>{translate('Electrical Panel Layout')}</h3>
      {canEdit && <NewPanelForm zones={zones} onAddPanel={onAddPanel} />}
      <div className="rack-tabs" role="tablist">
        {(['devices', 'accessories'] as const).map((id) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} className={`rack-tabs__tab${tab === id ? ' rack-tabs__tab--active' : ''}`} onClick={() => setTab(id)}>
            {translate(id === 'devices' ? 'Dispositivi' : 'Accessori')}
          </button>
        ))}
      </div>
      {tab === 'devices' ? (
        <div role="tabpanel" data-role="din-devices">
          <p className="rack-note">{translate('Solo i dispositivi di progetto marcati "Montabile su barra DIN" (dalle loro Proprietà) compaiono qui — non l\'intera libreria.')}</p>
          {zones.length > 0 && (
            <label className="rack-field">
              <span className="field__label">{translate('Filtra per zona')}</span>
              <select className="field__input" value={zoneFilter} onChange={(e) => onZoneFilter(e.target.value)}>
                <option value="">{translate('Tutte le zone')}</option>
                {zones.map((z) => (
                  <option key={z.id} value={z.id}>
                    {z.name}
                  </option>
                ))}
              </select>
            </label>
          )}
          {candidates.length === 0 ? (
            <p className="rack-note" data-role="din-no-candidates">{translate('Nessun dispositivo compatibile da assegnare.')}</p>
          ) : zoneFilter ? (
            <>
              <h4>{translate('In zona ({0})', [inZone.length])}</h4>
              {list(inZone, entry)}
              <h4>{translate('Altre zone ({0})', [others.length])}</h4>
              {list(others, entry)}
            </>
          ) : (
            list(candidates, entry)
          )}
        </div>
      ) : (
        <div role="tabpanel" data-role="din-palette">
          <p className="rack-note">{translate('Trascina un accessorio su una fila di un quadro per aggiungerlo, oppure toccalo e poi tocca la fila.')}</p>
          {DIN_MODULE_TYPES.map((type) => {
            const active = armed?.kind === 'module' && armed.typeId === type.id;
            return (
              <button
                key={type.id}
                type="button"
                className={`din-palette__type${active ? ' rack-chip--armed' : ''}`}
                data-role="din-palette-type"
                data-type-id={type.id}
                title={translatePlural(type.moduleWidth, 'Trascina, oppure tocca per posizionare: {0} ({n} modulo)', 'Trascina, oppure tocca per posizionare: {0} ({n} moduli)', [type.name])}
                draggable={canEdit}
                disabled={!canEdit}
                aria-pressed={active}
                onDragStart={(e) => {
                  e.dataTransfer.setData(DIN_MODULE_DRAG_TYPE, type.id);
                  e.dataTransfer.effectAllowed = 'copy';
                }}
                onClick={() => onArm(active ? null : { kind: 'module', typeId: type.id, label: type.name })}
              >
                <span className="rack-swatch" style={{ background: type.color }} />
                <span className="rack-palette__name">{type.name}</span>
                <span className="rack-badge">{`${type.moduleWidth}m`}</span>
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
