// Finishing a connection dropped outside any port: every free, compatible port of the other
// devices, narrowed by what is typed.
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { arePortTypesCompatible } from '../../library/portTypes';
import { isPortOccupied } from '../../project/portUse';
import type { Connection, Device } from '../../project/records';
import type { DragPort } from './cableDrop';

export function pickerCandidates(origin: DragPort, devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, query: string) {
  const needle = query.trim().toLowerCase();
  const out: Array<{ device: Device; port: DragPort; label: string }> = [];
  for (const device of devices) {
    if (device.id === origin.deviceId) continue;
    for (const port of getEffectiveDeviceTypeCached(device).ports) {
      if (isPortOccupied(connections, device.id, port.id) || !arePortTypesCompatible(origin.type, port.type)) continue;
      const label = `${device.label} ${port.label}`;
      if (needle && !label.toLowerCase().includes(needle)) continue;
      out.push({ device, port: { deviceId: device.id, portId: port.id, type: port.type }, label });
    }
  }
  return out;
}

export function ConnectionPicker({ origin, devices, connections, onPick }: { origin: DragPort; devices: ReadonlyArray<Device>; connections: ReadonlyArray<Connection>; onPick: (port: DragPort | null) => void }) {
  const [query, setQuery] = useState('');
  const from = devices.find((d) => d.id === origin.deviceId);
  const fromPort = from ? getEffectiveDeviceTypeCached(from).ports.find((p) => p.id === origin.portId) : undefined;
  const candidates = useMemo(() => pickerCandidates(origin, devices, connections, query), [origin, devices, connections, query]);
  return (
    <div className="front-panel-picker" data-role="connection-picker">
      <h4>{translate('Completa collegamento')}</h4>
      <p>{translate('Da {0} · {1}', [from?.label ?? origin.deviceId, fromPort?.label ?? origin.portId])}</p>
      <input className="field__input" autoFocus placeholder={translate('Cerca dispositivo o porta...')} value={query} onChange={(e) => setQuery(e.target.value)} />
      {candidates.length === 0 ? (
        <p className="front-panel-empty">{translate('Nessuna porta libera compatibile trovata.')}</p>
      ) : (
        <ul className="front-panel-picker__list">
          {candidates.map((c) => (
            <li key={`${c.port.deviceId}:${c.port.portId}`}>
              <button type="button" className="button button--small button--quiet" onClick={() => onPick(c.port)}>
                {c.label}
              </button>
            </li>
          ))}
        </ul>
      )}
      <button type="button" className="button button--small" onClick={() => onPick(null)}>
        {translate('Annulla')}
      </button>
    </div>
  );
}
