// The right panel of the I/O Mapping view: a VLAN for every port of a multiple selection, the
// connection picker, or the port selected with its status, VLAN and the device cabled to it.
import { translate, translatePlural } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { getPortTypes, isNetworkPortType } from '../../library/portTypes';
import type { Vlan } from '../../project/catalogue/stores';
import type { Connection, Device, SwitchPort } from '../../project/records';
import { isPortStatus, portPeer, type PortStatus, type StatusPort } from './portStatus';
import { portStatusLabel } from './portStatusColors';
import { portVlan } from './PortPanel';

export const vlanOptionLabel = (vlan: Pick<Vlan, 'number' | 'name'>): string => `${vlan.number} · ${vlan.name}`;

const byNumber = (vlans: ReadonlyArray<Vlan>) => [...vlans].sort((a, b) => a.number - b.number);

export function MultiSelectionDetails({ count, vlans, canEdit, onAssign, onClear }: { count: number; vlans: ReadonlyArray<Vlan>; canEdit: boolean; onAssign: (vlanId: string | null) => void; onClear: () => void }) {
  return (
    <div data-role="multi-selection">
      <p>
        <strong>{translatePlural(count, '{n} porta selezionata', '{n} porte selezionate', { n: count })}</strong>
      </p>
      <label className="rack-field">
        <span>{translate('Assegna VLAN')}</span>
        <select className="field__input" value="" disabled={!canEdit || count === 0} onChange={(e) => e.target.value && onAssign(e.target.value === '-' ? null : e.target.value)}>
          <option value="">{translate('Scegli VLAN…')}</option>
          <option value="-">{translate('Nessuna')}</option>
          {byNumber(vlans).map((vlan) => (
            <option key={vlan.id} value={vlan.id}>
              {vlanOptionLabel(vlan)}
            </option>
          ))}
        </select>
      </label>
      <button type="button" className="button button--small" onClick={onClear}>
        {translate('Deseleziona tutto')}
      </button>
    </div>
  );
}

export interface SelectedPortDetailsProps {
  device: Device;
  portId: string;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  switchPorts: ReadonlyArray<SwitchPort>;
  vlans: ReadonlyArray<Vlan>;
  vlansById: ReadonlyMap<string, Vlan>;
  canEdit: boolean;
  onStatusOverride: (status: PortStatus | null) => void;
  onVlan: (vlanId: string | null) => void;
  onDisconnect: () => void;
}

const OVERRIDES: readonly PortStatus[] = ['occupied', 'poe', 'uplink'];

export function SelectedPortDetails(props: SelectedPortDetailsProps) {
  const { device, portId } = props;
  const port = getEffectiveDeviceTypeCached(device).ports.find((p) => p.id === portId) as StatusPort | undefined;
  if (!port) return null;
  const peer = portPeer(device, port, props.connections, props.devices);
  const typeLabel = getPortTypes().has(port.type) ? getPortTypes().get(port.type).label : port.type;
  const vlan = portVlan(props.switchPorts, props.vlansById, device.id, port.id);
  const override = isPortStatus(port.statusOverride) ? port.statusOverride : '';
  return (
    <div data-role="port-details" data-device-id={device.id} data-port-id={port.id}>
      <h4>{translate('Porta')}</h4>
      <p>
        <strong>
          {device.label} · {port.label}
        </strong>
      </p>
      <p className="front-panel-muted">{[typeLabel, port.speed, port.poeClass].filter(Boolean).join(' · ')}</p>
      {peer && (
        <div className="rack-field">
          <label className="rack-field">
          <span>{translate('Stato')}</span>
          <select className="field__input" value={override} disabled={!props.canEdit} onChange={(e) => props.onStatusOverride(isPortStatus(e.target.value) ? e.target.value : null)}>
            <option value="">{translate('Automatico')}</option>
            {OVERRIDES.map((status) => (
              <option key={status} value={status}>
                {portStatusLabel(status)}
              </option>
            ))}
          </select>
          </label>
          <small className="front-panel-muted">{translate('Forza lo stato mostrato su questa porta invece di dedurlo automaticamente.')}</small>
        </div>
      )}
      <label className="rack-field">
        <span>{translate('VLAN')}</span>
        <select className="field__input" value={vlan?.id ?? ''} disabled={!props.canEdit || !isNetworkPortType(port.type)} onChange={(e) => props.onVlan(e.target.value || null)}>
          <option value="">{translate('Nessuna')}</option>
          {byNumber(props.vlans).map((v) => (
            <option key={v.id} value={v.id}>
              {vlanOptionLabel(v)}
            </option>
          ))}
        </select>
      </label>
      {peer ? (
        <div data-role="port-peer">
          <h4>{translate('Collegata a')}</h4>
          <p>
            <strong>{peer.device.label}</strong>
          </p>
          <p>
            {peer.port.label} · {peer.cable.code}
          </p>
          {props.canEdit && (
            <button type="button" className="button button--small button--danger" onClick={props.onDisconnect}>
              {translate('Scollega')}
            </button>
          )}
        </div>
      ) : (
        <p className="front-panel-muted">{translate('Libera — trascina per collegarla.')}</p>
      )}
    </div>
  );
}
