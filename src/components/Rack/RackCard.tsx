// One rack on the Rack Layout: its settings, the schema with its conflict count and label toggle,
// the proportional drawing and the power summary. It renders again only when its own lists change.
import { memo, type ReactNode } from 'react';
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
import { RackEditField } from './RackEditFields';
import { RackStats } from './RackStats';
import { useTapArmed, type TapArming } from './tapArming';
import type { FieldEditSession } from './useFieldEditStep';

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
  /** Marks the schema's free units while an item waits for a tap. */
  tapArming?: TapArming;
  dark: boolean;
  /** Makes each focus-to-blur edit of a field one undo step. */
  fieldEdit?: FieldEditSession;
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

/** The schema's section, the one part of the card that follows the arming; its contents stay as they are. */
function SchemaSection({ arming, children }: { arming: TapArming | undefined; children: ReactNode }) {
  const armed = useTapArmed(arming);
  return <section className={`rack-card__schema${armed ? ' rack-card__schema--armed' : ''}`}>{children}</section>;
}

function RackCardView(props: RackCardProps) {
  const { rack, devices, accessories, connections, zones, canEdit, labelMode, typography, selected, selectedContained, dark } = props;
  const overlaps = rackOverlaps(devices, accessories, rack.id, rack.totalU);
  const conflicts = new Set([...overlaps.overlapping, ...overlaps.outOfBounds].map((o) => `${o.kind}:${o.id}`)).size;
  const numberOf = (text: string) => (text.trim() === '' ? null : Number(text));
  const style = rackCapStyles.find((s) => s.id === (rack.capStyle ?? 'fisso')) ?? rackCapStyles[0];

  return (
    <article className="rack-card" data-role="rack-card" data-rack-id={rack.id}>
      <header className="rack-card__header">
        <RackEditField className="field__input rack-card__name" aria-label={translate('Nome rack')} value={rack.name} disabled={!canEdit} session={props.fieldEdit} onText={(text) => props.onRename(rack.id, text)} />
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
            <RackEditField
              className="field__input rack-field__number"
              type="number"
              min={1}
              max={60}
              value={String(rack.totalU)}
              disabled={!canEdit}
              session={props.fieldEdit}
              onText={(text) => {
                const units = numberOf(text);
                if (units !== null) props.onTotalU(rack.id, units);
              }}
            />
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
          <RackEditField
            className="field__input rack-field__number"
            type="number"
            min={1}
            value={String(rack.outletsPerStrip ?? 8)}
            disabled={!canEdit}
            session={props.fieldEdit}
            onText={(text) => {
              const outlets = numberOf(text);
              if (outlets !== null) props.onOutletsPerStrip(rack.id, outlets);
            }}
          />
        </label>
      </div>
      <div className="rack-card__drawings">
        <SchemaSection arming={props.tapArming}>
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
        </SchemaSection>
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
