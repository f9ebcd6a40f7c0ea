// One rack on the Rack Layout: its settings, the schema with its conflict count and label toggle,
// the proportional drawing and the power summary. It renders again only when its own lists change.
import { memo, useState } from 'react';
import { translate } from '../../i18n';
import { rackCapStyles } from '../../library/accessories';
import type { Rack, Zone } from '../../project/catalogue/stores';
import { rackOverlaps } from '../../project/rackRules';
import type { Connection, Device, RackAccessory } from '../../project/records';
import type { ResolvedRole } from '../Typography/viewTypography';
import type { ContainerMove } from './containers';
import { RackElevation, type RackSelection } from './RackElevation';
import { RackElevationDrawing } from './RackElevationDrawing';
import type { RackLabelMode } from './rackLabels';
import { RackStats } from './RackStats';

export interface RackCardProps {
  rack: Rack;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  connections: ReadonlyArray<Connection>;
  zones: ReadonlyArray<Zone>;
  canEdit: boolean;
  labelMode: RackLabelMode;
  typography: Record<string, ResolvedRole>;
  selected: RackSelection;
  selectedContained: ReadonlySet<string>;
  isTapArmed: () => boolean;
  dark: boolean;
  onRename: (id: string, name: string) => void;
  onDelete: (rack: Rack) => void;
  onTotalU: (id: string, units: number) => void;
  onZone: (id: string, zone: string) => void;
  onFilterZone: (zone: string) => void;
  onCapStyle: (id: string, style: string) => void;
  onOutletsPerStrip: (id: string, n: number) => void;
  onToggleLabelMode: () => void;
  onDropAt: (rackId: string, unit: number, data: DataTransfer) => void;
  onTapPlace: (rackId: string, unit: number) => void;
  onSelect: (selection: RackSelection) => void;
  onSelectContained: (deviceId: string, additive: boolean) => void;
  onMoveContained: (moves: ContainerMove[]) => void;
}

function RackCardView(props: RackCardProps) {
  const { rack, devices, accessories, connections, zones, canEdit, labelMode, typography, selected, selectedContained, dark } = props;
  const [name, setName] = useState(rack.name);
  const [shownName, setShownName] = useState(rack.name);
  if (shownName !== rack.name) {
    setShownName(rack.name);
    setName(rack.name);
  }
  const overlaps = rackOverlaps(devices, accessories, rack.id, rack.totalU);
  const conflicts = new Set([...overlaps.overlapping, ...overlaps.outOfBounds].map((o) => `${o.kind}:${o.id}`)).size;
  const commitName = () => {
    if (name.trim() && name.trim() !== rack.name) props.onRename(rack.id, name.trim());
    else setName(rack.name);
  };
  const style = rackCapStyles.find((s) => s.id === (rack.capStyle ?? 'fisso')) ?? rackCapStyles[0];

  return (
    <article className="rack-card" data-role="rack-card" data-rack-id={rack.id}>
      <header className="rack-card__header">
        <input className="field__input rack-card__name" aria-label={translate('Nome rack')} value={name} disabled={!canEdit} onChange={(e) => setName(e.target.value)} onBlur={commitName} onKeyDown={(e) => e.key === 'Enter' && commitName()} />
        {canEdit && (
          <button type="button" className="button button--small button--danger-text" onClick={() => props.onDelete(rack)}>
            {translate('Elimina')}
          </button>
        )}
      </header>
      <div className="rack-card__settings">
        <label className="rack-field">
          <span className="field__label">{translate('Altezza')}</span>
          <span className="rack-field__row">
            <input className="field__input rack-field__number" type="number" min={1} max={60} value={rack.totalU} disabled={!canEdit} onChange={(e) => e.target.value !== '' && props.onTotalU(rack.id, Number(e.target.value))} />
            U
          </span>
        </label>
        <label className="rack-field">
          <span className="field__label">{translate('Zona')}</span>
          <span className="rack-field__row">
            <select className="field__input" value={rack.zone ?? ''} disabled={!canEdit} onChange={(e) => props.onZone(rack.id, e.target.value)}>
              <option value="">{translate('— nessuna —')}</option>
              {zones.map((z) => (
                <option key={z.id} value={z.name}>
                  {z.name}
                </option>
              ))}
            </select>
            {rack.zone && (
              <button type="button" className="button button--small button--quiet" title={translate('Filtra per zona')} onClick={() => props.onFilterZone(zones.find((z) => z.name === rack.zone)?.id ?? rack.zone)}>
                🔎
              </button>
            )}
          </span>
        </label>
        <label className="rack-field" title={translate(style.hint)}>
          <span className="field__label">{translate('Modello')}</span>
          <select className="field__input" value={style.id} disabled={!canEdit} onChange={(e) => props.onCapStyle(rack.id, e.target.value)}>
            {rackCapStyles.map((s) => (
              <option key={s.id} value={s.id} title={translate(s.hint)}>
                {translate(s.label)}
              </option>
            ))}
          </select>
        </label>
        <label className="rack-field" title={translate('Quante prese ha una ciabatta montata in questo rack — usato solo per calcolare quante ne servono in totale')}>
          <span className="field__label">{translate('Prese per ciabatta')}</span>
          <input className="field__input rack-field__number" type="number" min={1} value={rack.outletsPerStrip ?? 8} disabled={!canEdit} onChange={(e) => e.target.value !== '' && props.onOutletsPerStrip(rack.id, Number(e.target.value))} />
        </label>
      </div>
      <div className="rack-card__drawings">
        <section className="rack-card__schema">
          <h4>
            {translate('Schema')}
            {conflicts > 0 && (
              <span className="rack-badge rack-badge--bad" data-role="rack-conflicts">
                {translate('Conflitto {0}', [conflicts])}
              </span>
            )}
            <button type="button" className="button button--small button--quiet" data-role="rack-label-mode" title={translate('Alterna le etichette tra descrizione e codice univoco del dispositivo')} onClick={props.onToggleLabelMode} disabled={!canEdit}>
              {labelMode === 'code' ? translate('# Codice') : translate('🔤 Descrizione')}
            </button>
          </h4>
          <RackElevation
            rack={rack}
            devices={devices}
            accessories={accessories}
            onDropAt={(unit, data) => props.onDropAt(rack.id, unit, data)}
            onSelect={props.onSelect}
            selected={selected}
            labelMode={labelMode}
            isTapArmed={props.isTapArmed}
            onTapPlace={(unit) => props.onTapPlace(rack.id, unit)}
            theme={dark ? 'dark' : 'light'}
            typography={typography}
            canDrag={canEdit}
          />
        </section>
        <section className="rack-card__cad">
          <h4>{translate('CAD · proporzioni reali (1U = 44,45mm)')}</h4>
          <RackElevationDrawing
            rack={rack}
            devices={devices}
            accessories={accessories}
            onMoveContainedDevice={canEdit ? props.onMoveContained : undefined}
            onSelect={props.onSelect}
            onSelectContained={props.onSelectContained}
            selected={selected}
            selectedIds={selectedContained}
            dark={dark}
          />
        </section>
      </div>
      <RackStats rack={rack} devices={devices} connections={connections} accessories={accessories} />
    </article>
  );
}

export const RackCard = memo(RackCardView);
