// One electrical panel on the Electrical Panel Layout: its settings, the schematic and the
// proportional front, which takes drops and taps. A click on the card selects the panel.
import { memo, useState } from 'react';
import { translate } from '../../i18n';
import type { DinPanel, Zone } from '../../project/catalogue/stores';
import type { Device, DinAccessory } from '../../project/records';
import type { ResolvedRole } from '../Typography/viewTypography';
import { modulesText } from './DinCandidatesPanel';
import { dinPanelGeometry, dinPanelOptions, type DinMounting } from './dinGeometry';
import { DinPanelFront, type DinSelection } from './DinPanelFront';
import { DinPanelSchematic } from './DinPanelSchematic';

export interface DinPanelCardProps {
  panel: DinPanel;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<DinAccessory>;
  zones: ReadonlyArray<Zone>;
  canEdit: boolean;
  zoom: number;
  typography: Record<string, ResolvedRole>;
  dark: boolean;
  active: boolean;
  selected: DinSelection;
  tapArmed: boolean;
  onSelectPanel: (panelId: string) => void;
  onSelect: (selection: DinSelection) => void;
  onRename: (id: string, name: string) => void;
  onMounting: (id: string, mounting: DinMounting) => void;
  onRows: (id: string, rows: number) => void;
  onModulesPerRow: (id: string, modules: number) => void;
  onZone: (id: string, zone: string) => void;
  onFilterZone: (zoneKey: string) => void;
  onDropAt: (panelId: string, row: number, data: DataTransfer) => void;
  onTapRow: (panelId: string, row: number) => void;
}

/** The choices of a select, with the stored value kept even when it is not one of them. */
const withValue = (choices: ReadonlyArray<number>, value: number) => (choices.includes(value) ? choices : [...choices, value].sort((a, b) => a - b));

function DinPanelCardView(props: DinPanelCardProps) {
  const { panel, devices, accessories, zones, canEdit, zoom, typography, dark, active, selected, tapArmed } = props;
  const g = dinPanelGeometry(panel);
  const [name, setName] = useState(panel.name);
  const [shownName, setShownName] = useState(panel.name);
  if (shownName !== panel.name) {
    setShownName(panel.name);
    setName(panel.name);
  }
  const commitName = () => {
    if (name.trim() && name.trim() !== panel.name) props.onRename(panel.id, name.trim());
    else setName(panel.name);
  };
  return (
    <article className={`rack-card din-card${active ? ' din-card--active' : ''}`} data-role="din-card" data-panel-id={panel.id} onClick={() => props.onSelectPanel(panel.id)}>
      <header className="rack-card__header">
        <input className="field__input rack-card__name" aria-label={translate('Nome quadro')} value={name} disabled={!canEdit} onChange={(e) => setName(e.target.value)} onBlur={commitName} onKeyDown={(e) => e.key === 'Enter' && commitName()} />
        <span className="din-toggle" role="group" aria-label={translate('Installazione')}>
          {dinPanelOptions.mountings.map((m) => (
            <button key={m.id} type="button" className={`button button--small${g.mounting === m.id ? ' button--primary' : ' button--secondary'}`} aria-pressed={g.mounting === m.id} disabled={!canEdit} onClick={() => props.onMounting(panel.id, m.id)}>
              {translate(m.label)}
            </button>
          ))}
        </span>
      </header>
      <div className="rack-card__settings">
        <label className="rack-field">
          <span className="field__label">{translate('File')}</span>
          <select className="field__input" value={g.rows} disabled={!canEdit} onChange={(e) => props.onRows(panel.id, Number(e.target.value))}>
            {withValue(dinPanelOptions.rows, g.rows).map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>
        </label>
        <label className="rack-field">
          <span className="field__label">{translate('Moduli/fila')}</span>
          <select className="field__input" value={g.modulesPerRow} disabled={!canEdit} onChange={(e) => props.onModulesPerRow(panel.id, Number(e.target.value))}>
            {withValue(dinPanelOptions.modulesPerRow, g.modulesPerRow).map((n) => (
              <option key={n} value={n}>
                {n}
              </option>
            ))}
          </select>
        </label>
        <span className="din-card__total" data-role="din-card-total">= {modulesText(g.totalModules)}</span>
        <label className="rack-field">
          <span className="field__label">{translate('Zona')}</span>
          <span className="rack-field__row">
            <select className="field__input" value={panel.zone ?? ''} disabled={!canEdit} onChange={(e) => props.onZone(panel.id, e.target.value)}>
              <option value="">{translate('— nessuna —')}</option>
              {zones.map((z) => (
                <option key={z.id} value={z.name}>
                  {z.name}
                </option>
              ))}
            </select>
            {panel.zone && (
              <button type="button" className="button button--small button--quiet" title={translate('Filtra per zona')} onClick={() => props.onFilterZone(zones.find((z) => z.name === panel.zone)?.id ?? panel.zone)}>
                🔎
              </button>
            )}
          </span>
        </label>
      </div>
      <div className="rack-card__drawings">
        <section>
          <h4>{translate('Schema')}</h4>
          <DinPanelSchematic panel={panel} placedDevices={devices} placedAccessories={accessories} selected={selected} onSelect={props.onSelect} zoom={zoom} dark={dark} typography={typography} />
        </section>
        <section>
          <h4>{translate('CAD · proporzioni reali · {0}×{1}mm', [Math.round(g.outerWidth), Math.round(g.outerHeight)])}</h4>
          <DinPanelFront
            panel={panel}
            zoom={zoom}
            placedDevices={devices}
            placedAccessories={accessories}
            selected={selected}
            onSelect={props.onSelect}
            typography={typography}
            dark={dark}
            onDropAt={(row, data) => props.onDropAt(panel.id, row, data)}
            onTapRow={tapArmed ? (row) => props.onTapRow(panel.id, row) : undefined}
          />
        </section>
      </div>
    </article>
  );
}

export const DinPanelCard = memo(DinPanelCardView);
