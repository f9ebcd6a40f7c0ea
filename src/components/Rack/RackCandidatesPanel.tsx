// The left column of the Rack Layout: new rack, then the devices waiting for a place and the
// accessory palette. Entries drag onto a rack, or arm with 📍 and are placed by the next tap.
import { useState, type DragEvent, type ReactElement } from 'react';
import { sourceText, translate } from '../../i18n';
import { powerStripOutletChoices, RACK_ACCESSORY_TYPES, rackAccessoryHeights, getRackAccessoryType } from '../../library/accessories';
import type { Rack, Zone } from '../../project/catalogue/stores';
import { collidesInRack, deviceRackUnits, rackOccupants } from '../../project/rackRules';
import type { Device, RackAccessory } from '../../project/records';
import { getDeviceType } from '../../library/deviceTypes';
import { ACCESSORY_SPEC_DRAG_TYPE, DEVICE_DRAG_TYPE, newAccessoryLabel, type AccessorySpec } from './rackDrop';
import { splitByZone, type RackCandidates } from './rackCandidates';

export type ArmedItem = { kind: 'device'; id: string; label: string } | { kind: 'spec'; spec: AccessorySpec; label: string } | null;

export interface RackCandidatesPanelProps {
  racks: ReadonlyArray<Rack>;
  zones: ReadonlyArray<Zone>;
  candidates: RackCandidates;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  canEdit: boolean;
  zoneFilter: string;
  onZoneFilter: (zone: string) => void;
  armed: ArmedItem;
  onArm: (item: ArmedItem) => void;
  onAddRack: (name: string) => void;
  onUnrack: (deviceId: string) => void;
  onDropToList: (data: DataTransfer) => void;
}

const ARM_TITLE = sourceText('Tocca, poi tocca una posizione nel rack per posizionarlo (alternativa al trascinamento)');
const DISARM_TITLE = sourceText('Annulla — tocca di nuovo per disarmare');

function ArmButton({ active, onClick }: { active: boolean; onClick: () => void }) {
  return (
    <button type="button" className={`button button--small button--quiet rack-arm${active ? ' rack-arm--active' : ''}`} title={translate(active ? DISARM_TITLE : ARM_TITLE)} aria-pressed={active} onClick={onClick}>
      📍
    </button>
  );
}

export function RackCandidatesPanel(props: RackCandidatesPanelProps) {
  const { racks, zones, candidates, devices, accessories, canEdit, zoneFilter, onZoneFilter, armed, onArm, onAddRack, onUnrack, onDropToList } = props;
  const [tab, setTab] = useState<'devices' | 'accessories'>('devices');
  const [name, setName] = useState('');
  const add = () => {
    if (!name.trim()) return;
    onAddRack(name.trim());
    setName('');
  };
  const listDrop = {
    onDragOver: (e: DragEvent) => {
      if (e.dataTransfer.types.includes(DEVICE_DRAG_TYPE)) e.preventDefault();
    },
    onDrop: (e: DragEvent) => {
      if (!e.dataTransfer.types.includes(DEVICE_DRAG_TYPE)) return;
      e.preventDefault();
      onDropToList(e.dataTransfer);
    },
  };

  const entry = (d: Device, badge: string, hint?: string) => {
    const active = armed?.kind === 'device' && armed.id === d.id;
    return (
      <li
        key={d.id}
        className="rack-candidate"
        data-role="rack-candidate"
        data-id={d.id}
        draggable={canEdit}
        onDragStart={(e) => {
          e.dataTransfer.setData(DEVICE_DRAG_TYPE, d.id);
          e.dataTransfer.effectAllowed = 'move';
        }}
        title={hint ? translate(hint) : undefined}
      >
        <span className="rack-candidate__label">{d.label || d.id}</span>
        <span className="rack-badge">{badge}</span>
        {canEdit && <ArmButton active={active} onClick={() => onArm(active ? null : { kind: 'device', id: d.id, label: d.label || d.id })} />}
      </li>
    );
  };

  const section = (title: string, list: ReadonlyArray<Device>, render: (d: Device) => ReactElement, empty: string | null, role: string) => (
    <section className="rack-candidates__section" data-role={role}>
      <h4>{translate(title, [list.length])}</h4>
      {list.length === 0 && empty ? <p className="rack-note">{translate(empty)}</p> : <ul className="rack-candidates__list">{list.map(render)}</ul>}
    </section>
  );

  const zoned = (title: string, list: ReadonlyArray<Device>, render: (d: Device) => ReactElement, empty: string, role: string) => {
    if (!zoneFilter) return section(title, list, render, empty, role);
    const { inZone, others } = splitByZone(list, zoneFilter);
    return (
      <div data-role={role}>
        <h4>{translate(title, [list.length])}</h4>
        {section(sourceText('In zona ({0})'), inZone, render, null, `${role}-in-zone`)}
        {section(sourceText('Altre zone ({0})'), others, render, null, `${role}-other-zones`)}
      </div>
    );
  };

  const unitBadge = (d: Device) => entry(d, `${deviceRackUnits(d).ru}U`);
  const looseBadge = (d: Device) => entry(d, translate('Libero'), sourceText('Trascina su un cassetto/mensola per inserirlo.'));
  const rackName = (id: string | null) => racks.find((r) => r.id === id)?.name ?? '';

  return (
    <div className="rack-candidates" data-role="rack-candidates" {...listDrop}>
      <h3>{translate('Rack Layout')}</h3>
      {canEdit && (
        <div className="rack-new">
          <label className="field__label" htmlFor="rack-new-name">
            {translate('Nome nuovo rack')}
          </label>
          <div className="rack-new__row">
            <input id="rack-new-name" className="field__input" value={name} onChange={(e) => setName(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && add()} />
            <button type="button" className="button button--primary button--small" onClick={add}>
              {translate('+ Aggiungi')}
            </button>
          </div>
          <p className="rack-note">{translate('Esempio: Rack A')}</p>
        </div>
      )}
      <div className="rack-tabs" role="tablist">
        <button type="button" role="tab" aria-selected={tab === 'devices'} className={`rack-tabs__tab${tab === 'devices' ? ' rack-tabs__tab--active' : ''}`} onClick={() => setTab('devices')}>
          {translate('Dispositivi')}
        </button>
        <button type="button" role="tab" aria-selected={tab === 'accessories'} className={`rack-tabs__tab${tab === 'accessories' ? ' rack-tabs__tab--active' : ''}`} onClick={() => setTab('accessories')}>
          {translate('Accessori')}
        </button>
      </div>
      {tab === 'devices' ? (
        <div role="tabpanel">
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
          {zoned(sourceText('Non assegnati ({0})'), candidates.unassigned, unitBadge, sourceText('Nessun dispositivo a rack da assegnare. Trascina un blocco di un rack qui per liberarlo.'), 'rack-unassigned')}
          {zoned(
            sourceText('Installazione libera ({0})'),
            candidates.loose,
            looseBadge,
            sourceText('Nessun dispositivo libero da inserire. Trascina un dispositivo fuori da un cassetto/mensola qui per rimuoverlo.'),
            'rack-loose',
          )}
          {candidates.unresolved.length > 0 &&
            section(
              sourceText('Assegnati — tipo non disponibile ({0})'),
              candidates.unresolved,
              (d) => {
                const occupants = rackOccupants(devices, accessories, d.rackId ?? '');
                const self = { kind: 'device' as const, id: d.id, rackPosition: d.rackPosition, ru: 1, column: d.rackColumn ?? 'full' };
                return (
                  <li key={d.id} className="rack-candidate" data-role="rack-unresolved" data-id={d.id}>
                    <span className="rack-candidate__label">{d.label}</span>
                    <span className="rack-note">{`${rackName(d.rackId)} · U${d.rackPosition ?? '?'}`}</span>
                    {collidesInRack(self, occupants.filter((o) => o.id !== d.id)) && <span className="rack-badge rack-badge--bad">{translate('Conflitto')}</span>}
                    <span className="rack-note">{translate('Tipo non disponibile: {0}', [getDeviceType(d.typeId).name || d.typeId])}</span>
                    {canEdit && (
                      <button type="button" className="button button--small button--secondary" onClick={() => onUnrack(d.id)}>
                        {translate('Rimuovi dal rack')}
                      </button>
                    )}
                  </li>
                );
              },
              null,
              'rack-unresolved-list',
            )}
        </div>
      ) : (
        <div role="tabpanel" data-role="rack-palette">
          <p className="rack-note">{translate("Trascina un accessorio nell'elevazione di un rack per aggiungerlo, oppure toccalo per armarlo e poi tocca una posizione.")}</p>
          {RACK_ACCESSORY_TYPES.map((builtin) => {
            const type = getRackAccessoryType(builtin.id) ?? builtin;
            const specs: AccessorySpec[] = type.isPowerStrip
              ? powerStripOutletChoices.map((outletCount) => ({ typeId: type.id, ru: 1, outletCount }))
              : rackAccessoryHeights(type.id).map((ru) => ({ typeId: type.id, ru }));
            return (
              <div key={type.id} className="rack-palette__type" data-role="rack-palette-type" data-type-id={type.id}>
                <span className="rack-swatch" style={{ background: type.color }} />
                <span className="rack-palette__name">{type.name}</span>
                <span className="rack-palette__chips">
                  {specs.map((spec) => {
                    const text = spec.outletCount ? `${spec.outletCount}p` : `${spec.ru}U`;
                    const label = newAccessoryLabel(spec);
                    const active = armed?.kind === 'spec' && armed.spec.typeId === spec.typeId && armed.spec.ru === spec.ru && armed.spec.outletCount === spec.outletCount;
                    return (
                      <button
                        key={text}
                        type="button"
                        className={`rack-chip${active ? ' rack-chip--armed' : ''}`}
                        data-role="rack-palette-chip"
                        title={translate('Trascina, oppure tocca per posizionare: {0}', [label])}
                        draggable={canEdit}
                        disabled={!canEdit}
                        onDragStart={(e) => {
                          e.dataTransfer.setData(ACCESSORY_SPEC_DRAG_TYPE, JSON.stringify(spec));
                          e.dataTransfer.effectAllowed = 'copy';
                        }}
                        onClick={() => onArm(active ? null : { kind: 'spec', spec, label })}
                      >
                        {text}
                      </button>
                    );
                  })}
                </span>
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}

