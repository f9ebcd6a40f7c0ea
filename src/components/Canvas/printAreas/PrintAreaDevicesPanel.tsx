// Which devices a print area prints: everything in its rectangle, or a chosen list kept here.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { useFloors, useZones } from '../../../project/catalogue/stores';
import { captureWindowDeviceIds } from '../../../project/captureWindows';
import type { CaptureWindow } from '../../../project/records';
import { useProjectListing } from '../../../project/store';
import { deviceZoneKey } from '../../../project/zones';
import { groupByZone } from '../../../utils/zoneGrouping';
import { addChosen, matchesDeviceSearch, removeChosen, seedChosenDevices } from './printAreaRules';

export function PrintAreaDevicesPanel({ area, viewOn, onToggleView }: { area: CaptureWindow; viewOn: boolean; onToggleView: () => void }) {
  const project = useProjectListing();
  const zones = useZones();
  const floors = useFloors();
  const [query, setQuery] = useState('');
  const chosen = captureWindowDeviceIds(area);
  const onSchematic = useMemo(() => project.devices.filter((d) => d.onSchematic !== false), [project.devices]);
  const update = (deviceIds: string[] | null) => project.updateCaptureWindow(area.id, { deviceIds });
  const canvasSelection = project.selectedDeviceIds.length > 0 ? project.selectedDeviceIds : project.selection?.kind === 'device' ? [project.selection.id] : [];
  const toAdd = chosen ? canvasSelection.filter((id) => !chosen.includes(id)) : [];
  const toRemove = chosen ? canvasSelection.filter((id) => chosen.includes(id)) : [];
  const groups = useMemo(
    () =>
      groupByZone(
        onSchematic.filter((d) => matchesDeviceSearch(d, query)),
        zones,
        floors,
        (d) => d.label,
        (d) => d.id,
        (d) => deviceZoneKey(d),
      ),
    [onSchematic, query, zones, floors],
  );
  const inView = chosen ? onSchematic.filter((d) => chosen.includes(d.id)).length : 0;

  return (
    <div className="print-area-devices" data-role="print-area-devices">
      <label className="print-area-devices__choice">
        <input type="radio" checked={!chosen} onChange={() => update(null)} />
        {translate('Tutto nel rettangolo')}
      </label>
      <label className="print-area-devices__choice">
        <input type="radio" checked={!!chosen} onChange={() => update(seedChosenDevices(area, onSchematic, (d) => getEffectiveDeviceTypeCached(d)))} />
        {translate('Dispositivi scelti')}
      </label>
      {chosen && (
        <>
          <div className="print-area-devices__row">
            <span data-role="print-area-device-count">{translatePlural(inView, '{n} dispositivo nella vista', '{n} dispositivi nella vista')}</span>
            <button type="button" className={`button button--small${viewOn ? ' is-active' : ''}`} title={translate('Mostra sul canvas solo i dispositivi di questa vista (non modifica il progetto)')} onClick={onToggleView}>
              {viewOn ? translate('Esci dalla vista') : translate('Mostra solo questa vista')}
            </button>
          </div>
          {canvasSelection.length > 0 && (
            <div className="print-area-devices__row">
              <button type="button" className="button button--small" disabled={toAdd.length === 0} onClick={() => update(addChosen(area, toAdd))}>
                {translate('+ Aggiungi selezionati ({0})', [toAdd.length])}
              </button>
              <button type="button" className="button button--small" disabled={toRemove.length === 0} onClick={() => update(removeChosen(area, toRemove))}>
                {translate('− Togli selezionati ({0})', [toRemove.length])}
              </button>
            </div>
          )}
          <input className="field__input" value={query} placeholder={translate('Cerca dispositivo…')} onChange={(e) => setQuery(e.target.value)} />
          {groups.length === 0 ? (
            <p className="muted">{translate('Nessun dispositivo sullo schema.')}</p>
          ) : (
            <div className="print-area-devices__list">
              {groups.map((group) => (
                <div key={group.key}>
                  <div className="print-area-devices__zone">{group.label}</div>
                  {group.items.map((device) => (
                    <label key={device.id} className="print-area-devices__device">
                      <input type="checkbox" checked={chosen.includes(device.id)} onChange={(e) => update(e.target.checked ? addChosen(area, [device.id]) : removeChosen(area, [device.id]))} />
                      {device.label}
                      {device.uniqueCode ? ` · ${device.uniqueCode}` : ''}
                    </label>
                  ))}
                </div>
              ))}
            </div>
          )}
        </>
      )}
    </div>
  );
}
