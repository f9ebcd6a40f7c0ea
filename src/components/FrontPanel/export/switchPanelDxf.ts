// The front panels of the project's switches as one CAD sheet: each port a square on the layer of
// its status, with its label and the device cabled to it, switches stacked and scaled together so
// they fit the A3 drawing area.
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import type { Connection, Device, TitleBlock } from '../../../project/records';
import { interTextWidth } from '../../../routing/labelMetrics';
import { connectionEndpoints } from '../../../project/portUse';
import { drawDxfSheetNumber, drawDxfTitleBlock } from '../../../print/dxf/dxfTitleBlock';
import { DxfWriter, OffsetDxfTarget, type DxfTarget } from '../../../print/dxf/dxfWriter';
import { fitToRect } from '../../../print/sheet/fit';
import { a3DrawingArea } from '../../../print/sheet/geometry';
import { fitTextWithEllipsis } from '../../../print/sheet/textFit';
import { frontPanelPortGroups } from '../portPanelLayout';
import { PORT_STATUSES, getNetworkDevices, portPeer, portStatus, type PortStatus, type StatusPort } from '../portStatus';
import { PORT_STATUS_COLORS } from '../portStatusColors';

export const PANEL_DXF_LAYERS = Object.freeze({ header: 'TEXT-PANEL-HEADER', portText: 'TEXT-PANEL-PORT' });
const LAYER_COLOURS: Readonly<Record<string, string>> = Object.freeze({ [PANEL_DXF_LAYERS.header]: '#f8fafc', [PANEL_DXF_LAYERS.portText]: '#cbd5e1' });

export const portStateLayer = (status: PortStatus): string => `PANEL-PORT-${status.toUpperCase()}`;

const MM = Object.freeze({
  port: 8,
  column: 10,
  rowPitch: 20.8,
  banksTop: 10,
  headerY: -2,
  headerHeight: 4,
  sideHeaderHeight: 2.6,
  textHeight: 2.4,
  textGap: 2.6,
  linePitch: 3.2,
  peerWidth: 24,
  minWidth: 40,
  stackGap: 16,
  blockTop: -10,
  padding: 5,
});

const SHEET = Object.freeze({ width: 420, height: 297 });

export type PanelShape =
  | { kind: 'rect'; x: number; y: number; width: number; height: number; color: string }
  | { kind: 'text'; x: number; y: number; height: number; value: string; layer: string; align: 'left' | 'center' };

const ellipsize = (text: string, height: number, maxWidth: number) => fitTextWithEllipsis(text, maxWidth, (s) => interTextWidth(s, height));

/** Whether one of a cable's ends is on the device, as its listed ends say, without listing them: this runs for every cable of every switch. */
function reachesDevice(cable: Connection, deviceId: string): boolean {
  if (cable.fromDeviceId === deviceId || cable.toDeviceId === deviceId) return true;
  return Array.isArray(cable.toEndpoints) && cable.toEndpoints.some((end) => !!end && typeof end === 'object' && end.deviceId === deviceId);
}

export function switchPanelShapes(device: Device, allConnections: ReadonlyArray<Connection>, devices: ReadonlyArray<Device>): { shapes: PanelShape[]; width: number; height: number } {
  // Each port looks its cable up: among this switch's cables only, in project order, which gives the same first cable.
  const connections = allConnections.filter((cable) => reachesDevice(cable, device.id));
  // A peer is found among the devices these cables reach, kept in project order so the first match is the same.
  const reached = new Set(connections.flatMap((cable) => connectionEndpoints(cable).map((end) => end.deviceId)));
  const peers = devices.filter((candidate) => reached.has(candidate.id));
  const type = getEffectiveDeviceTypeCached(device);
  const { banks, rows, sides } = frontPanelPortGroups(type);
  const shapes: PanelShape[] = [];
  const header = [device.label, type.partNumber].filter((part) => typeof part === 'string' && part.trim() !== '').join(' — ');
  shapes.push({ kind: 'text', x: 0, y: MM.headerY, height: MM.headerHeight, value: header, layer: PANEL_DXF_LAYERS.header, align: 'left' });
  let widest = 0;
  const drawPort = (port: StatusPort, x: number, y: number) => {
    const status = portStatus(device, port, connections, peers);
    shapes.push({ kind: 'rect', x, y, width: MM.port, height: MM.port, color: PORT_STATUS_COLORS[status].fill });
    const peer = portPeer(device, port, connections, peers);
    const lines = [String(port.label ?? '')];
    if (peer) lines.push(ellipsize(peer.device.label, MM.textHeight, MM.peerWidth));
    lines.forEach((value, line) =>
      shapes.push({ kind: 'text', x: x + MM.port / 2, y: y + MM.port + MM.textGap + line * MM.linePitch, height: MM.textHeight, value, layer: PANEL_DXF_LAYERS.portText, align: 'center' }),
    );
    widest = Math.max(widest, x + MM.port);
  };
  let y = MM.banksTop;
  for (const columns of banks) {
    columns.forEach((column, c) => column.forEach((port, r) => drawPort(port, c * MM.column, y + r * MM.rowPitch)));
    y += MM.rowPitch * rows;
  }
  for (const group of sides) {
    shapes.push({ kind: 'text', x: 0, y: y + 3, height: MM.sideHeaderHeight, value: group.side.toUpperCase(), layer: PANEL_DXF_LAYERS.header, align: 'left' });
    group.ports.forEach((port, i) => drawPort(port, i * MM.column, y + 3 + 6));
    y += MM.rowPitch;
  }
  return { shapes, width: Math.max(MM.minWidth, widest), height: y };
}

/** The status whose colour a rectangle has; free for any other colour. */
function stateOfColour(color: string): PortStatus {
  return PORT_STATUSES.find((status) => PORT_STATUS_COLORS[status].fill === color) ?? 'free';
}

export function writeSwitchPanelsDxf(devices: ReadonlyArray<Device>, connections: ReadonlyArray<Connection>, titleBlock: Partial<TitleBlock> | null): string;
export function writeSwitchPanelsDxf(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  titleBlock: Partial<TitleBlock> | null,
  dxf: DxfTarget,
  offsetX?: number,
  offsetY?: number,
): { maxX: number; maxY: number };
export function writeSwitchPanelsDxf(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  titleBlock: Partial<TitleBlock> | null,
  dxf?: DxfTarget,
  offsetX = 0,
  offsetY = 0,
): string | { maxX: number; maxY: number } {
  const writer = dxf ? null : new DxfWriter();
  const base: DxfTarget = dxf ?? writer!;
  const target = offsetX !== 0 || offsetY !== 0 ? new OffsetDxfTarget(base, offsetX, offsetY) : base;
  for (const [name, color] of Object.entries(LAYER_COLOURS)) target.ensureLayer(name, color);
  for (const status of PORT_STATUSES) target.ensureLayer(portStateLayer(status), PORT_STATUS_COLORS[status].fill);

  const placed: Array<{ shapes: PanelShape[]; top: number }> = [];
  let top = 0;
  let widest = 0;
  for (const device of getNetworkDevices(devices)) {
    const panel = switchPanelShapes(device, connections, devices);
    placed.push({ shapes: panel.shapes, top });
    widest = Math.max(widest, panel.width);
    top += panel.height + MM.stackGap;
  }
  const height = placed.length > 0 ? top - MM.stackGap : 0;
  const fit = fitToRect({ x1: 0, y1: MM.blockTop, x2: Math.max(widest, 1), y2: Math.max(height, 1) }, a3DrawingArea('compact'), MM.padding);
  const at = (x: number, y: number) => ({ x: fit.offsetX + x * fit.scale, y: fit.offsetY + y * fit.scale });
  for (const { shapes, top: dy } of placed) {
    for (const shape of shapes) {
      if (shape.kind === 'text') {
        const p = at(shape.x, shape.y + dy);
        target.text(shape.layer, p.x, p.y, shape.height * fit.scale, shape.value, shape.align === 'center' ? { hAlign: 1 } : {});
        continue;
      }
      const a = at(shape.x, shape.y + dy);
      const b = at(shape.x + shape.width, shape.y + dy + shape.height);
      target.polyline(portStateLayer(stateOfColour(shape.color)), [{ x: a.x, y: a.y }, { x: b.x, y: a.y }, { x: b.x, y: b.y }, { x: a.x, y: b.y }], true);
    }
  }
  drawDxfTitleBlock(target, titleBlock, null, null, []);
  drawDxfSheetNumber(target, null);
  if (writer) return writer.toString({ x1: 0, y1: 0, x2: SHEET.width, y2: SHEET.height });
  return { maxX: offsetX + SHEET.width, maxY: offsetY + SHEET.height };
}

