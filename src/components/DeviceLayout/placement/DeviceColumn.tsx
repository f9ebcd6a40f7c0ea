// The "Dispositivi" part of the left column: the devices still to place grouped by zone, or, with
// a zone chosen, that zone's devices with their state and then those still to place elsewhere.

import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import type { Device } from '../../../project/records';
import { zoneRows, type FloorRecord, type ZoneRecord } from '../../../project/zones';
import { ZoneRowOptions } from '../../controls/ZoneOptions';
import { DeviceListItem } from './DeviceListItem';
import { unplacedByZone, zoneListing } from './deviceListing';

interface Props {
  devices: ReadonlyArray<Device>;
  zones: readonly ZoneRecord[];
  floors: readonly FloorRecord[];
  drawingIds: ReadonlySet<string>;
  selectedId: string | null;
  armedId: string | null;
  onSelect(id: string): void;
  onArm(id: string | null): void;
}

export function DeviceColumn({ devices, zones, floors, drawingIds, selectedId, armedId, onSelect, onArm }: Props) {
  const [zoneKey, setZoneKey] = useState('');
  const rows = useMemo(() => zoneRows(devices, zones), [devices, zones]);
  const row = (device: Device, placed: boolean, showStatus: boolean) => (
    <DeviceListItem key={device.id} device={device} placed={placed} showStatus={showStatus} selected={device.id === selectedId} armed={device.id === armedId} onSelect={onSelect} onArm={onArm} />
  );

  let body;
  if (!zoneKey) {
    const groups = unplacedByZone(devices, drawingIds, zones, floors);
    const count = groups.reduce((n, g) => n + g.items.length, 0);
    body =
      count === 0 ? (
        <p className="device-layout__empty" data-role="layout-devices-empty">{translate('Nessun dispositivo da posizionare.')}</p>
      ) : (
        <>
          <p className="device-layout__list-head" data-role="layout-devices-count">{translate('Non posizionati ({0})', [count])}</p>
          {groups.map((g) => (
            <div key={g.key} data-role="layout-device-group">
              <p className="field__label">{g.label}</p>
              <ul className="device-layout__devices">{g.items.map((d) => row(d, false, false))}</ul>
            </div>
          ))}
        </>
      );
  } else {
    const listing = zoneListing(devices, zoneKey, drawingIds);
    const total = listing.devices.length;
    body = (
      <>
        {total === 0 ? (
          <p className="device-layout__empty">{translate('Nessun dispositivo in questa zona.')}</p>
        ) : (
          <>
            <p className="device-layout__list-head" data-role="layout-devices-count">
              {translatePlural(listing.placedCount, '{n}/{0} posizionato', '{n}/{0} posizionati', [total])}
            </p>
            <ul className="device-layout__devices">{listing.devices.map((r) => row(r.device, r.placed, true))}</ul>
          </>
        )}
        {listing.unplacedElsewhere.length > 0 && (
          <>
            <p className="field__label" data-role="layout-devices-elsewhere">{translate('Non posizionati in altre zone ({0})', [listing.unplacedElsewhere.length])}</p>
            <ul className="device-layout__devices">{listing.unplacedElsewhere.map((d) => row(d, false, false))}</ul>
          </>
        )}
      </>
    );
  }

  return (
    <section className="device-layout__section" data-role="layout-devices">
      <h4>{translate('Dispositivi')}</h4>
      <select className="field__input" data-role="layout-zone-filter" aria-label={translate('Zona')} value={zoneKey} onChange={(e) => setZoneKey(e.target.value)}>
        <option value="">{translate('Tutte le zone')}</option>
        <ZoneRowOptions rows={rows} floors={floors} />
      </select>
      {body}
    </section>
  );
}
