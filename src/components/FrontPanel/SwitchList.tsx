// The left panel's lists: the project's switches by zone, each with its cascade links and free
// LAN ports, and the devices whose free LAN ports can be dragged onto a switch.
import { translate, translatePlural } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Connection, Device } from '../../project/records';
import type { FloorRecord, ZoneRecord } from '../../project/zones';
import { PanelPort } from './PanelPort';
import { cascadeLinks, freeLanPorts } from './portStatus';
import { deviceCode, groupByZone } from './portText';

interface ListProps {
  devices: ReadonlyArray<Device>;
  allDevices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  zones: ReadonlyArray<ZoneRecord>;
  floors: ReadonlyArray<FloorRecord>;
  dark: boolean;
}

/** The free LAN ports of a device as draggable port elements. */
export function FreePorts({ device, connections, dark }: { device: Device; connections: ReadonlyArray<Connection>; dark: boolean }) {
  const ports = freeLanPorts(device, connections);
  if (ports.length === 0) return null;
  return (
    <div className="front-panel-list__ports">
      {ports.map((port) => (
        <PanelPort
          key={port.id}
          deviceId={device.id}
          port={port}
          status="free"
          peer={null}
          subView="panel"
          vlan={null}
          ring={null}
          sideLabel=""
          tooltip={`${device.label} · ${port.label}`}
          dark={dark}
          fonts={{ label: 8, number: 8.5 }}
        />
      ))}
    </div>
  );
}

export function SwitchList(props: ListProps & { selectedId: string | null; onSelect: (id: string) => void }) {
  if (props.devices.length === 0) {
    return <p className="front-panel-empty">{translate('Nessun dispositivo di rete nel progetto. Aggiungine uno dalla libreria nella vista System Schematic (categoria "Rete").')}</p>;
  }
  return (
    <div className="front-panel-list" data-role="switch-list">
      {groupByZone(props.devices, props.zones, props.floors).map((group) => (
        <section key={group.key}>
          <h4>{group.label}</h4>
          {group.devices.map((device) => {
            const type = getEffectiveDeviceTypeCached(device);
            const ports = type.ports.filter((p) => p.type !== 'power').length;
            return (
              <div key={device.id} className={`front-panel-list__item${device.id === props.selectedId ? ' is-selected' : ''}`} data-role="switch-entry" data-device-id={device.id}>
                <button type="button" className="front-panel-list__select" onClick={() => props.onSelect(device.id)}>
                  <span className="front-panel-swatch" style={{ background: type.color }} />
                  <strong>{device.label}</strong>
                  <span className="front-panel-muted">{deviceCode(device)}</span>
                  <span className="front-panel-muted">{translatePlural(ports, '{n} porta', '{n} porte', { n: ports })}</span>
                </button>
                {cascadeLinks(device, props.allDevices, props.connections).map((link) => (
                  <span key={link.device.id} className="front-panel-muted" data-role="cascade-link">
                    ⇄ {link.device.label}
                    {link.links > 1 ? ` ×${link.links}` : ''}
                  </span>
                ))}
                <FreePorts device={device} connections={props.connections} dark={props.dark} />
              </div>
            );
          })}
        </section>
      ))}
    </div>
  );
}

export function DevicePortsList(props: ListProps & { firstZoneKey: string | null; empty: string; role: string }) {
  if (props.devices.length === 0) return <p className="front-panel-empty">{props.empty}</p>;
  return (
    <div className="front-panel-list" data-role={props.role}>
      {groupByZone(props.devices, props.zones, props.floors, props.firstZoneKey).map((group) => (
        <section key={group.key}>
          <h4>{group.label}</h4>
          {group.devices.map((device) => (
            <div key={device.id} className="front-panel-list__item" data-role="device-entry" data-device-id={device.id}>
              <strong>{device.label}</strong> <span className="front-panel-muted">{deviceCode(device)}</span>
              <FreePorts device={device} connections={props.connections} dark={props.dark} />
            </div>
          ))}
        </section>
      ))}
    </div>
  );
}
