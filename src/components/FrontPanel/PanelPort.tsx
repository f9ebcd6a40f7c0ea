// One port of a front panel or of a device list: a swatch in the colour of its status or its
// VLAN, its number, the peer's category icon and, beside it, the label chosen in the toolbar.
// The attributes name the port for the drag and let tests read its state.
import { memo, type CSSProperties } from 'react';
import { Icon } from '../Icons/Icon';
import { typeIcon } from '../Icons/iconSet';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Port } from '../../library/types';
import type { PortPeer, PortStatus } from './portStatus';
import { EMPTY_PORT_SWATCH, PORT_STATUS_COLORS } from './portStatusColors';
import type { LabelPosition } from './portPanelLayout';
import type { FrontPanelSubView } from './viewState';

export type PortRing = 'valid' | 'invalid' | 'selected' | null;

export interface PanelPortProps {
  deviceId: string;
  port: Port;
  status: PortStatus;
  peer: PortPeer | null;
  subView: FrontPanelSubView;
  vlan: { id: string; color: string } | null;
  ring: PortRing;
  sideLabel: string;
  tooltip: string;
  dark: boolean;
  labelPosition?: LabelPosition;
  style?: CSSProperties;
  fonts: { label: number; number: number; labelColor?: string | null; numberColor?: string | null };
  labelLength?: number;
}

const RING_COLOURS: Readonly<Record<Exclude<PortRing, null>, string>> = Object.freeze({ valid: '#16a34a', invalid: '#dc2626', selected: '#38bdf8' });

export const PanelPort = memo(function PanelPort(props: PanelPortProps) {
  const { port, status, peer, subView, vlan, ring, dark } = props;
  const empty = dark ? EMPTY_PORT_SWATCH.dark : EMPTY_PORT_SWATCH.light;
  const fill = subView === 'panel' ? (status === 'free' ? empty : PORT_STATUS_COLORS[status].fill) : (vlan?.color ?? empty);
  const ringColour = ring ? RING_COLOURS[ring] : PORT_STATUS_COLORS[status].ring;
  const position = props.labelPosition ?? 'compact';
  const label = position !== 'compact' && props.sideLabel && (
    <span className="panel-port__label" style={{ height: props.labelLength, fontSize: props.fonts.label, color: props.fonts.labelColor ?? undefined }}>
      {props.sideLabel}
    </span>
  );
  return (
    <div
      className={`panel-port panel-port--${position}`}
      style={props.style}
      title={props.tooltip}
      data-role="port"
      data-device-id={props.deviceId}
      data-port-id={port.id}
      data-port-type={port.type}
      data-occupied={peer ? 'true' : 'false'}
      data-status={status}
      data-vlan={vlan?.id ?? ''}
      data-ring={ring ?? ''}
    >
      {position === 'above' && label}
      <span className="panel-port__swatch" style={{ background: fill, boxShadow: `0 0 0 ${ring ? 2.5 : 1.5}px ${ringColour}` }}>
        {subView === 'vlan' && <span className="panel-port__mark" style={{ background: PORT_STATUS_COLORS[status].fill }} />}
        {peer && <Icon id={typeIcon(getEffectiveDeviceTypeCached(peer.device))} size={12} />}
      </span>
      <span className="panel-port__number" style={{ fontSize: props.fonts.number, color: props.fonts.numberColor ?? undefined }}>
        {port.label}
      </span>
      {position === 'below' && label}
    </div>
  );
});
