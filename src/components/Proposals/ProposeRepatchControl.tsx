// A new destination for a cable, proposed instead of made: a device other than the cable's origin,
// grouped by zone, and one of its ports that suits the cable and is free.
import { useMemo, useState } from 'react';
import { translate } from '../../i18n';
import { useFloors, useZones } from '../../project/catalogue/stores';
import type { Connection, Device } from '../../project/records';
import { deviceZoneKey } from '../../project/zones';
import { ZoneGroupedOptions } from '../controls/ZoneOptions';
import { proposalFailureText } from './ProposeChangeControl';
import { repatchDeviceChoices, repatchPortChoices } from './repatchChoices';
import { ErrorLine } from '../Dashboard/StatusLine';

export interface ProposeRepatchControlProps {
  cable: Connection;
  devices: readonly Device[];
  connections: readonly Connection[];
  onPropose: (device: Device, portId: string) => Promise<unknown>;
}

export function ProposeRepatchControl({ cable, devices, connections, onPropose }: ProposeRepatchControlProps) {
  const zones = useZones();
  const floors = useFloors();
  const [open, setOpen] = useState(false);
  const [deviceId, setDeviceId] = useState('');
  const [portId, setPortId] = useState('');
  const [sending, setSending] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const candidates = useMemo(() => repatchDeviceChoices(devices, cable), [devices, cable]);
  const device = candidates.find((d) => d.id === deviceId) ?? null;
  const ports = useMemo(() => (device ? repatchPortChoices(device, cable, connections) : []), [device, cable, connections]);

  const reset = () => {
    setDeviceId('');
    setPortId('');
    setError(null);
  };
  const send = async () => {
    if (!device || !portId) return;
    setSending(true);
    setError(null);
    try {
      await onPropose(device, portId);
      reset();
      setOpen(false);
    } catch (failure) {
      setError(proposalFailureText(failure));
    } finally {
      setSending(false);
    }
  };

  if (!open) {
    return (
      <div className="propose-control" data-role="propose-repatch">
        <button type="button" className="button button--small" onClick={() => setOpen(true)}>
          {translate('Proponi nuovo collegamento')}
        </button>
      </div>
    );
  }
  return (
    <div className="propose-control propose-control__form" data-role="propose-repatch">
      <span className="field__label">{translate('Nuova destinazione (A)')}</span>
      <select
        className="field__input"
        aria-label={translate('Seleziona dispositivo…')}
        value={deviceId}
        disabled={sending}
        onChange={(e) => {
          setDeviceId(e.target.value);
          setPortId('');
        }}
      >
        <option value="">{translate('Seleziona dispositivo…')}</option>
        <ZoneGroupedOptions items={candidates} zones={zones} floors={floors} labelOf={(d) => d.label || d.id} valueOf={(d) => d.id} zoneKeyOf={deviceZoneKey} />
      </select>
      {device &&
        (ports.length === 0 ? (
          <p className="muted">{translate('Nessuna porta compatibile e libera su questo dispositivo.')}</p>
        ) : (
          <select className="field__input" aria-label={translate('Seleziona porta…')} value={portId} disabled={sending} onChange={(e) => setPortId(e.target.value)}>
            <option value="">{translate('Seleziona porta…')}</option>
            {ports.map((p) => (
              <option key={p.portId} value={p.portId}>
                {p.label}
              </option>
            ))}
          </select>
        ))}
      <div className="propose-control__buttons">
        <button type="button" className="button button--small button--primary" disabled={sending || !device || !portId} onClick={() => void send()}>
          {sending ? translate('Invio…') : translate('Invia proposta')}
        </button>
        <button
          type="button"
          className="button button--small button--quiet"
          disabled={sending}
          onClick={() => {
            reset();
            setOpen(false);
          }}
        >
          {translate('Annulla')}
        </button>
      </div>
      <ErrorLine message={error} />
    </div>
  );
}
