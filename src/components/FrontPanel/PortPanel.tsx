// The front panel of one switch, port by port, at the positions of its panel layout.
import { useMemo } from 'react';
import type { Vlan } from '../../project/catalogue/stores';
import type { Connection, Device, SwitchPort } from '../../project/records';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { switchPortId } from '../../project/network/records';
import { PanelPort, type PortRing } from './PanelPort';
import { portPanelLayout } from './portPanelLayout';
import { portPeer, portStatus } from './portStatus';
import { portSideLabel, portTooltip } from './portText';
import type { FrontPanelSubView, PortLabelMode } from './viewState';

export interface PortPanelProps {
  device: Device;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  switchPorts: ReadonlyArray<SwitchPort>;
  vlans: ReadonlyMap<string, Vlan>;
  subView: FrontPanelSubView;
  labelMode: PortLabelMode;
  fonts: { label: number; number: number; labelColor?: string | null; numberColor?: string | null };
  dark: boolean;
  ringOf: (deviceId: string, portId: string) => PortRing;
}

/** The VLAN a port shows: its untagged VLAN when that VLAN still exists. */
export function portVlan(switchPorts: ReadonlyArray<SwitchPort>, vlans: ReadonlyMap<string, Vlan>, deviceId: string, portId: string): Vlan | null {
  const id = switchPortId(deviceId, portId);
  const record = switchPorts.find((r) => r.id === id || (r.deviceId === deviceId && r.portId === portId));
  return record?.untaggedVlanId ? (vlans.get(record.untaggedVlanId) ?? null) : null;
}

export function PortPanel(props: PortPanelProps) {
  const { device, devices, connections, switchPorts, vlans, labelMode, fonts } = props;
  // What each port shows depends on the project, not on the drag: a move over the panel redraws
  // only the ports whose ring changes.
  const { type, layout, cells } = useMemo(() => {
    const type = getEffectiveDeviceTypeCached(device);
    const layout = portPanelLayout(type, fonts);
    const cells = layout.cells.map((cell) => {
      const peer = portPeer(device, cell.port, connections, devices);
      const status = portStatus(device, cell.port, connections, devices);
      return {
        cell,
        peer,
        status,
        vlan: portVlan(switchPorts, vlans, device.id, cell.port.id),
        sideLabel: portSideLabel(labelMode, peer, connections),
        tooltip: portTooltip(cell.port, status, peer),
        style: { left: cell.x, top: cell.y, width: cell.width, height: cell.height },
      };
    });
    return { type, layout, cells };
  }, [device, devices, connections, switchPorts, vlans, labelMode, fonts]);
  return (
    <div
      className="port-panel"
      data-role="port-panel"
      data-device-id={device.id}
      style={{ width: layout.widthPx, height: layout.heightPx, borderTopColor: type.color }}
    >
      {layout.sideHeaders.map((header) => (
        <span key={header.side} className="port-panel__side" style={{ left: header.x, top: header.y }}>
          {header.side.toUpperCase()}
        </span>
      ))}
      {cells.map(({ cell, peer, status, vlan, sideLabel, tooltip, style }) => (
        <PanelPort
          key={cell.port.id}
          deviceId={device.id}
          port={cell.port}
          status={status}
          peer={peer}
          subView={props.subView}
          vlan={vlan}
          ring={props.ringOf(device.id, cell.port.id)}
          sideLabel={sideLabel}
          tooltip={tooltip}
          dark={props.dark}
          labelPosition={cell.labelPosition}
          labelLength={layout.labelLength}
          fonts={fonts}
          style={style}
        />
      ))}
    </div>
  );
}
