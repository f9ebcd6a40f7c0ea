// The guided setup's devices step: the traced zone to populate, its project devices to drag onto
// the plan, and the selected device's placement settings.
import { useEffect, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import type { LayoutZone } from '../../../project/catalogue/stores';
import type { Device } from '../../../project/records';
import { useProject } from '../../../project/store';
import { naturalCompare } from '../../../utils/naturalOrder';
import type { Drawing } from '../drawing/model';
import { DeviceListItem } from '../placement/DeviceListItem';
import { devicesOfZone } from './wizardModel';

interface Props {
  drawing: Drawing;
  zones: readonly LayoutZone[];
  zoneId: string | null;
  setZoneId(id: string | null): void;
  mmPerUnit: number | null;
  /** The device armed for placing by a tap on the canvas. */
  armedId: string | null;
  onArm(id: string | null): void;
}

export function WizardDevices({ drawing, zones, zoneId, setZoneId, mmPerUnit, armedId, onArm }: Props) {
  const project = useProject();
  const ordered = [...zones].sort((a, b) => naturalCompare(a.name, b.name));
  const zone = zones.find((z) => z.id === zoneId) ?? null;
  const selectedId = (project.selection as { kind?: string; id?: string } | null)?.kind === 'device' ? ((project.selection as { id?: string }).id ?? null) : null;
  const selected = project.devices.find((d) => d.id === selectedId) ?? null;
  const devices = zone && zone.zone ? devicesOfZone(project.devices, zone.zone).sort((a, b) => naturalCompare(a.label, b.label)) : [];
  const placed = devices.filter((d) => d.layoutDrawingId).length;
  return (
    <>
      <label className="field">
        <span className="field__label">{translate('Zona da popolare')}</span>
        <select className="field__input" data-role="wizard-zone-choice" value={zone?.id ?? ''} onChange={(e) => setZoneId(e.target.value || null)}>
          {ordered.length === 0 && <option value="">{translate('Nessuna zona tracciata')}</option>}
          {ordered.map((z) => (
            <option key={z.id} value={z.id}>
              {z.name}
            </option>
          ))}
        </select>
      </label>
      {zone && !zone.zone && (
        <p className="device-layout__hint">
          {translate('Questa zona tracciata non è collegata a nessuna zona di progetto — torna allo step Zone per collegarla, oppure trascina qui i dispositivi manualmente dallo strumento standard.')}
        </p>
      )}
      {zone && zone.zone && (
        <>
          <p data-role="wizard-device-count">{translatePlural(placed, '{n}/{0} posizionato', '{n}/{0} posizionati', [devices.length])}</p>
          {devices.length === 0 ? (
            <p className="device-layout__empty">{translate('Nessun dispositivo di progetto in questa zona.')}</p>
          ) : (
            <>
              <p className="device-layout__hint">{translate('Trascina un dispositivo sul disegno, dentro il contorno della zona, per posizionarlo.')}</p>
              <ul className="device-layout__list tracing-list" data-role="wizard-devices">
                {devices.map((d) => (
                  <DeviceListItem
                    key={d.id}
                    device={d}
                    placed={!!d.layoutDrawingId}
                    selected={d.id === selectedId}
                    armed={d.id === armedId}
                    onSelect={(id) => project.select({ kind: 'device', id })}
                    onArm={onArm}
                  />
                ))}
              </ul>
            </>
          )}
        </>
      )}
      {selected && selected.layoutDrawingId === drawing.id && <SelectedDevice device={selected} mmPerUnit={mmPerUnit} />}
    </>
  );
}

function SelectedDevice({ device, mmPerUnit }: { device: Device; mmPerUnit: number | null }) {
  const project = useProject();
  const type = getEffectiveDeviceTypeCached(device);
  const initialWidth = device.layoutWidthMm ?? type.physicalWidthMm ?? null;
  const initialHeight = device.layoutHeightMm ?? type.physicalHeightMm ?? null;
  const [width, setWidth] = useState(initialWidth === null ? '' : String(initialWidth));
  const [height, setHeight] = useState(initialHeight === null ? '' : String(initialHeight));
  useEffect(() => {
    setWidth(initialWidth === null ? '' : String(initialWidth));
    setHeight(initialHeight === null ? '' : String(initialHeight));
  }, [device.id, initialWidth, initialHeight]);
  const store = (w: string, h: string) => {
    const a = Number(w);
    const b = Number(h);
    if (a > 0 && b > 0) project.setDeviceLayoutSize(device.id, a, b);
  };
  return (
    <section className="device-layout__section" data-role="wizard-selected-device">
      <h5>{device.label}</h5>
      <button type="button" className="button" onClick={() => project.rotateDeviceLayout(device.id)}>
        {translate('⟳ Ruota 90°')}
      </button>
      {mmPerUnit !== null ? (
        <div className="device-layout__row">
          <span>{translate('Dimensioni reali (mm)')}</span>
          <input className="field__input" type="number" aria-label={translate('Larghezza (mm)')} value={width} onChange={(e) => (setWidth(e.target.value), store(e.target.value, height))} />
          <input className="field__input" type="number" aria-label={translate('Altezza (mm)')} value={height} onChange={(e) => (setHeight(e.target.value), store(width, e.target.value))} />
        </div>
      ) : (
        <p className="device-layout__hint">{translate('Calibra questo disegno per impostare dimensioni reali.')}</p>
      )}
      <button type="button" className="button" onClick={() => project.setDrawingEditorTarget({ kind: 'device', id: device.id, view: 'top' })}>
        {translate('✎ Apri editor vista superiore')}
      </button>
      <button type="button" className="button button--danger" onClick={() => project.setDeviceLayoutPlacement(device.id, null, null, null)}>
        {translate('✕ Rimuovi dal disegno')}
      </button>
    </section>
  );
}
