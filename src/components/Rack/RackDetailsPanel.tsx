// The details of what is selected on the Rack Layout: a device's row occupancy and its properties,
// or an accessory's name, product, custom face, contents and place.
import { useRef, useState } from 'react';
import { translate } from '../../i18n';
import { getRackAccessoryType, getRackAccessoryTypeOverride, removeRackAccessoryTypeOverride, saveRackAccessoryTypeOverride } from '../../library/accessories';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { deviceRackUnits, rackOccupants } from '../../project/rackRules';
import type { Device, RackAccessory, RackColumn } from '../../project/records';
import { uploadProjectLogo } from '../../storage/files';
import { useProjectFileDataUrl } from '../../storage/files/useProjectFile';
import { DeviceProperties } from '../Canvas/properties/DeviceProperties';
import { clampTextSizeMm, DEFAULT_TEXT_COLOR, DEFAULT_TEXT_SIZE_MM } from './blankPanel';
import { containerFits } from './containers';
import type { RackSelection } from './RackElevation';
import { RackEditField } from './RackEditFields';
import type { FieldEditSession } from './useFieldEditStep';

export interface RackDetailsPanelProps {
  selected: RackSelection;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  canEdit: boolean;
  onSelect: (selection: RackSelection) => void;
  onDeviceColumn: (id: string, column: RackColumn) => void;
  onAccessoryColumn: (id: string, column: RackColumn) => void;
  onUnrack: (id: string) => void;
  onContainer: (deviceId: string, containerId: string | null) => void;
  onAccessoryStyle: (id: string, patch: Partial<RackAccessory>) => void;
  onRemoveAccessory: (id: string) => void;
  onOpenDrawing: (accessoryId: string) => void;
  /** Makes each focus-to-blur edit of a field one undo step. */
  fieldEdit?: FieldEditSession;
}

/** Whether a half-width occupant can go back to the whole row: not while the other half is taken. */
function otherHalfTaken(devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, rackId: string | null, self: { kind: 'device' | 'accessory'; id: string; position: number | null; ru: number }) {
  if (!rackId) return false;
  return rackOccupants(devices, accessories, rackId).some((o) => !(o.kind === self.kind && o.id === self.id) && o.column !== 'full' && o.rackPosition === self.position && o.ru === self.ru);
}

function RowOccupancy({ column, blocked, disabled, onColumn }: { column: RackColumn; blocked: boolean; disabled: boolean; onColumn: (c: RackColumn) => void }) {
  return (
    <div className="rack-details__group">
      <h5>{translate('Occupazione riga')}</h5>
      {column === 'full' ? (
        <button type="button" className="button button--small button--secondary" disabled={disabled} title={translate("Libera l'altra metà della riga per un secondo dispositivo/accessorio della stessa altezza")} onClick={() => onColumn('left')}>
          {translate('↔ Dividi riga (metà larghezza)')}
        </button>
      ) : (
        <button type="button" className="button button--small button--secondary" disabled={disabled || blocked} title={blocked ? translate("Libera prima l'altra metà della riga") : undefined} onClick={() => onColumn('full')}>
          {translate('Torna a larghezza intera')}
        </button>
      )}
    </div>
  );
}

function RackLogoPicker({ accessory, disabled, onChange }: { accessory: RackAccessory; disabled: boolean; onChange: (patch: Partial<RackAccessory>) => void }) {
  const input = useRef<HTMLInputElement | null>(null);
  const [busy, setBusy] = useState(false);
  const stored = useProjectFileDataUrl(accessory.logoDataUrl ? null : accessory.logoFileId);
  const preview = accessory.logoDataUrl ?? stored.url;
  const pick = async (file: File | undefined) => {
    if (!file) return;
    setBusy(true);
    try {
      const logo = await uploadProjectLogo(file);
      onChange({ logoDataUrl: logo.dataUrl, logoFileId: logo.fileId });
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="rack-logo" data-role="rack-logo-picker">
      <span className="field__label">{translate('Logo')}</span>
      <span className="rack-logo__preview" data-role="rack-logo-preview">
        {preview ? <img src={preview} alt={translate('Logo')} /> : accessory.logoFileId && stored.status === 'unavailable' ? translate('Non disp.') : translate('Nessuno')}
      </span>
      <input ref={input} type="file" accept="image/png,image/jpeg" hidden onChange={(e) => void pick(e.target.files?.[0])} />
      <button type="button" className="button button--small button--secondary" disabled={disabled || busy} onClick={() => input.current?.click()}>
        {busy ? translate('Caricamento...') : translate('Carica logo')}
      </button>
      {(accessory.logoDataUrl || accessory.logoFileId) && (
        <button type="button" className="button button--small button--quiet" disabled={disabled} onClick={() => onChange({ logoDataUrl: null, logoFileId: null })}>
          {translate('Rimuovi')}
        </button>
      )}
    </div>
  );
}

function AccessoryDetails(props: RackDetailsPanelProps & { accessory: RackAccessory }) {
  const { accessory, devices, accessories, canEdit } = props;
  const type = getRackAccessoryType(accessory.typeId);
  const override = getRackAccessoryTypeOverride(accessory.typeId);
  const contents = devices.filter((d) => d.containerId === accessory.id);
  const addable = devices.filter((d) => !d.containerId && deviceRackUnits(d).ru <= 0 && (!d.rackId || d.rackId === accessory.rackId));
  const style = (patch: Partial<RackAccessory>) => props.onAccessoryStyle(accessory.id, patch);
  const sizeMm = typeof accessory.customTextSizeMm === 'number' ? accessory.customTextSizeMm : DEFAULT_TEXT_SIZE_MM;
  return (
    <div className="rack-details__body" data-role="rack-details-accessory" data-id={accessory.id}>
      <label className="rack-field">
        <span className="field__label">{translate('Nome')}</span>
        <RackEditField className="field__input" value={accessory.label} disabled={!canEdit} session={props.fieldEdit} onText={(label) => style({ label })} />
        <span className="rack-note">{translate('Nome di questa singola installazione — non tocca il prodotto a catalogo.')}</span>
      </label>
      {type && (
        <div className="rack-details__group">
          <h5>
            {translate('Prodotto —')} {override ? translate('modificato') : translate('di catalogo')}
          </h5>
          <input className="field__input" aria-label={translate('Nome prodotto')} value={type.name} disabled={!canEdit} onChange={(e) => saveRackAccessoryTypeOverride(type.id, { name: e.target.value })} />
          <input type="color" aria-label={translate('Colore')} value={type.color || '#57534e'} disabled={!canEdit} onChange={(e) => saveRackAccessoryTypeOverride(type.id, { color: e.target.value })} />
          <p className="rack-note">{translate('Modifica il prodotto condiviso — vale per ogni {0} già posato o futuro, resta solo su questo browser.', [type.name.toLowerCase()])}</p>
          {override && (
            <button type="button" className="button button--small button--quiet" disabled={!canEdit} onClick={() => removeRackAccessoryTypeOverride(type.id)}>
              {translate('↺ Ripristina originale di catalogo')}
            </button>
          )}
        </div>
      )}
      {type?.customizable && (
        <div className="rack-details__group" data-role="rack-custom-panel">
          <label className="rack-field">
            <span className="field__label">{translate('Scritta personalizzata')}</span>
            <RackEditField className="field__input" placeholder={translate('es. VUOTO / RISERVATO / nome cliente')} value={String(accessory.customText ?? '')} disabled={!canEdit} session={props.fieldEdit} onText={(customText) => style({ customText })} />
          </label>
          <label className="rack-field">
            <span className="field__label">{translate('Altezza testo (mm)')}</span>
            <RackEditField
              className="field__input rack-field__number"
              type="number"
              min={2}
              max={40}
              step={0.5}
              value={sizeMm.toFixed(1)}
              disabled={!canEdit}
              session={props.fieldEdit}
              onText={(text) => text.trim() !== '' && Number.isFinite(Number(text)) && style({ customTextSizeMm: clampTextSizeMm(Number(text)) })}
            />
          </label>
          <label className="rack-field">
            <span className="field__label">{translate('Colore')}</span>
            <input type="color" value={String(accessory.customTextColor ?? DEFAULT_TEXT_COLOR)} disabled={!canEdit} onChange={(e) => style({ customTextColor: e.target.value })} />
          </label>
          <RackLogoPicker accessory={accessory} disabled={!canEdit} onChange={style} />
        </div>
      )}
      {type?.holdsDevices && (
        <div className="rack-details__group" data-role="rack-container-contents">
          <h5>{translate('Contenuto ({0})', [contents.length])}</h5>
          {contents.length === 0 ? (
            <p className="rack-note">{translate('Vuoto.')}</p>
          ) : (
            <ul className="rack-candidates__list">
              {contents.map((d) => (
                <li key={d.id} className="rack-candidate">
                  <button type="button" className="button button--link" onClick={() => props.onSelect({ kind: 'device', id: d.id })}>
                    {d.label}
                  </button>
                  {canEdit && (
                    <button type="button" className="button button--small button--quiet" aria-label={translate('Rimuovi')} onClick={() => props.onContainer(d.id, null)}>
                      ✕
                    </button>
                  )}
                </li>
              ))}
            </ul>
          )}
          {canEdit && (
            <label className="rack-field">
              <span className="field__label">{translate('Aggiungi dispositivo non a rack')}</span>
              <select className="field__input" value="" onChange={(e) => e.target.value && props.onContainer(e.target.value, accessory.id)}>
                <option value="">{translate('Scegli...')}</option>
                {addable.map((d) => (
                  <option key={d.id} value={d.id}>
                    {d.label}
                    {containerFits(getEffectiveDeviceTypeCached(d), type) ? '' : ` ${translate('(non entra — dimensioni superiori al cassetto)')}`}
                  </option>
                ))}
              </select>
            </label>
          )}
        </div>
      )}
      {canEdit && (
        <button type="button" className="button button--small button--secondary" onClick={() => props.onOpenDrawing(accessory.id)}>
          {translate('✎ Apri editor disegno')}
        </button>
      )}
      {accessory.rackId && (
        <RowOccupancy
          column={accessory.rackColumn ?? 'full'}
          blocked={otherHalfTaken(devices, accessories, accessory.rackId, { kind: 'accessory', id: accessory.id, position: accessory.rackPosition, ru: accessory.ru })}
          disabled={!canEdit}
          onColumn={(c) => props.onAccessoryColumn(accessory.id, c)}
        />
      )}
      {canEdit && (
        <button type="button" className="button button--small button--danger-text" onClick={() => props.onRemoveAccessory(accessory.id)}>
          {translate('Elimina accessorio')}
        </button>
      )}
    </div>
  );
}

export function RackDetailsPanel(props: RackDetailsPanelProps) {
  const { selected, devices, accessories, canEdit } = props;
  if (!selected) return <p className="rack-note">{translate('Seleziona un dispositivo o un accessorio nell\'elevazione per vederne i dettagli.')}</p>;
  if (selected.kind === 'accessory') {
    const accessory = accessories.find((a) => a.id === selected.id);
    return accessory ? <AccessoryDetails {...props} accessory={accessory} /> : null;
  }
  const device = devices.find((d) => d.id === selected.id);
  if (!device) return null;
  const type = getEffectiveDeviceTypeCached(device);
  const ru = deviceRackUnits(device).ru;
  const mounted = !!device.rackId && !device.containerId && ru > 0;
  return (
    <div className="rack-details__body" data-role="rack-details-device" data-id={device.id}>
      <h4>{device.label}</h4>
      {type.partNumber && <p className="rack-note">{type.partNumber}</p>}
      {mounted && (
        <RowOccupancy
          column={device.rackColumn ?? 'full'}
          blocked={otherHalfTaken(devices, accessories, device.rackId, { kind: 'device', id: device.id, position: device.rackPosition, ru })}
          disabled={!canEdit}
          onColumn={(c) => props.onDeviceColumn(device.id, c)}
        />
      )}
      {(mounted || device.containerId) && canEdit && (
        <button type="button" className="button button--small button--secondary" onClick={() => (device.containerId ? props.onContainer(device.id, null) : props.onUnrack(device.id))}>
          {translate('Rimuovi dal rack')}
        </button>
      )}
      <DeviceProperties device={device} />
    </div>
  );
}
