// The ports of a device with the cables on each and what is at their other end, filtered to all,
// occupied or free ports; cables on ports the type no longer has follow apart.
import { useMemo, useState } from 'react';
import { translate, translatePlural } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { usePortTypes } from '../../../library/portTypes';
import type { Device } from '../../../project/records';
import type { FieldContext } from '../fieldContext';
import type { FieldNav } from '../fieldNav';
import { FieldCard, FieldEmpty, FieldSection, LinkButton, SegmentedControl, StatusChip } from '../kit';
import { cablesOfDevice } from '../objectIndex';
import { devicePortUsage, type PortUse } from '../portUsage';

type PortFilter = 'all' | 'occupied' | 'free';
const NEUTRAL_PORT_COLOR = '#94a3b8';

function RemotePortLabel({ deviceId, portId, context }: { deviceId: string; portId: string | null; context: FieldContext }) {
  const device = context.deviceById.get(deviceId);
  if (!device) return null;
  const port = getEffectiveDeviceTypeCached(device).ports.find((p) => p.id === portId);
  return <>{` · ${port ? port.label : translate('[porta mancante]')}`}</>;
}

function PortUseLine({ use, context, nav }: { use: PortUse; context: FieldContext; nav: FieldNav }) {
  const arrow = use.role === 'source' ? '→' : '←';
  return (
    <div className="field-port__use" data-role="port-use">
      <LinkButton onClick={() => nav.push({ screen: 'connection', id: use.connectionId })} label={translate('Apri cavo {0}', [use.code || translate('senza codice')])}>
        {use.code || translate('(senza codice)')}
      </LinkButton>
      {use.role === 'branch' && <span className="field-tag">{translate('Diramazione')}</span>}
      {use.remotes.map((remote, i) => {
        const device = context.deviceById.get(remote.deviceId);
        return (
          <span key={`${remote.deviceId}:${remote.portId}:${i}`} className="field-port__remote" data-role="port-remote">
            {` ${arrow} `}
            {device ? (
              <LinkButton onClick={() => nav.push({ screen: 'device', id: remote.deviceId })}>{device.label}</LinkButton>
            ) : (
              <span className="field-missing">{translate('(dispositivo eliminato)')}</span>
            )}
            <RemotePortLabel deviceId={remote.deviceId} portId={remote.portId} context={context} />
            {remote.branch && ` ${translate('(diram.)')}`}
          </span>
        );
      })}
    </div>
  );
}

export function DevicePorts({ device, context, nav }: { device: Device; context: FieldContext; nav: FieldNav }) {
  const [filter, setFilter] = useState<PortFilter>('all');
  const portTypes = usePortTypes();
  const ports = getEffectiveDeviceTypeCached(device).ports;
  const usage = useMemo(() => devicePortUsage(device.id, ports, cablesOfDevice(context.connections, device.id)), [device.id, ports, context.connections]);
  const occupied = usage.rows.filter((r) => r.occupied).length;
  const rows = usage.rows.filter((r) => filter === 'all' || (filter === 'occupied') === r.occupied);
  const options = [
    { value: 'all' as const, label: translate('Tutte'), tone: 'none' as const },
    { value: 'occupied' as const, label: translate('Occupate'), tone: 'none' as const },
    { value: 'free' as const, label: translate('Libere'), tone: 'none' as const },
  ];
  return (
    <FieldSection title={translate('Porte')} count={translatePlural(occupied, '{n}/{0} occupata', '{n}/{0} occupate', [usage.rows.length])}>
      <SegmentedControl label={translate('Filtra porte')} options={options} value={filter} onChange={setFilter} />
      <div className="field-list" data-role="device-ports">
        {rows.length === 0 ? (
          <FieldEmpty>{usage.rows.length === 0 ? translate('Questo dispositivo non ha porte.') : translate('Nessuna porta in questo filtro.')}</FieldEmpty>
        ) : (
          rows.map(({ port, uses, occupied: used }) => {
            const type = portTypes.has(port.type) ? portTypes.get(port.type) : null;
            return (
              <div key={port.id} className="field-port" data-role="device-port" data-port={port.id}>
                <div className="field-port__head">
                  <span className="field-port__dot" style={{ background: type?.color ?? NEUTRAL_PORT_COLOR }} aria-hidden />
                  <strong>{port.label}</strong>
                  <span className="field-port__type">{type?.label ?? port.type}</span>
                  <StatusChip tone={used ? 'progress' : 'none'} label={used ? translate('Occupata') : translate('Libera')} />
                </div>
                {uses.map((use) => (
                  <PortUseLine key={`${use.connectionId}:${use.role}:${use.branchKey ?? ''}`} use={use} context={context} nav={nav} />
                ))}
              </div>
            );
          })
        )}
      </div>
      {usage.missing.length > 0 && (
        <FieldCard className="field-ports-missing">
          <p data-role="ports-missing">{translate('Cavi collegati a porte non più presenti nel tipo:')}</p>
          {usage.missing.map(({ portId, uses }) => (
            <div key={portId} className="field-port">
              <strong>{portId}</strong>
              {uses.map((use) => (
                <PortUseLine key={`${use.connectionId}:${use.role}:${use.branchKey ?? ''}`} use={use} context={context} nav={nav} />
              ))}
            </div>
          ))}
        </FieldCard>
      )}
    </FieldSection>
  );
}
