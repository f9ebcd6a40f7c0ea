// The front panel of a switch as the I/O Mapping view draws it: the main side's ports in banks of
// numbered columns (the same grid as the type editor's face), the other sides in a strip below,
// and the pixel size of every cell for the label sizes chosen in the typography.
import type { Port } from '../../library/types';
import { faceRowsFor, frontPanelBanks, mainAndOtherPorts } from '../../typeEditor/frontPanelGrid';

export type LabelPosition = 'above' | 'below' | 'compact';

export interface PortGroups {
  /** Banks of columns of the main list; a column holds `rows` ports. */
  banks: Port[][][];
  rows: number;
  /** The other sides in the order top, bottom, left, each with its ports in port order. */
  sides: Array<{ side: string; ports: Port[] }>;
}

const OTHER_SIDE_ORDER = ['top', 'bottom', 'left'] as const;
const sideOf = (port: Port): string => (typeof port.side === 'string' && port.side !== '' ? port.side : 'top');

export function frontPanelPortGroups(type: { ports?: ReadonlyArray<Port> | null; portRows?: number | null }): PortGroups {
  const ports = (Array.isArray(type.ports) ? type.ports : []).filter((p) => p && p.type !== 'power');
  const { mainPorts, otherPorts } = mainAndOtherPorts(ports);
  const rows = faceRowsFor(ports, type.portRows);
  const sides = OTHER_SIDE_ORDER.map((side) => ({ side, ports: otherPorts.filter((p) => sideOf(p) === side) })).filter((s) => s.ports.length > 0);
  return { banks: frontPanelBanks(mainPorts, rows), rows, sides };
}

export interface PanelFonts {
  /** Port label size in px. */
  label: number;
  /** Port number size in px. */
  number: number;
}

export const DEFAULT_PANEL_FONTS: PanelFonts = Object.freeze({ label: 8, number: 8.5 });

type Role = { size: number; color: string | null } | undefined;

/** The panel's sizes and colours from the view's typography roles, the defaults where one is missing. */
export function panelFontsOf(roles: Readonly<Record<string, Role>>): PanelFonts & { labelColor: string | null; numberColor: string | null } {
  return {
    label: roles.portLabel?.size ?? DEFAULT_PANEL_FONTS.label,
    number: roles.portNumber?.size ?? DEFAULT_PANEL_FONTS.number,
    labelColor: roles.portLabel?.color ?? null,
    numberColor: roles.portNumber?.color ?? null,
  };
}

export interface PanelCell {
  port: Port;
  x: number;
  y: number;
  width: number;
  height: number;
  labelPosition: LabelPosition;
}

export interface PortPanelLayout {
  widthPx: number;
  heightPx: number;
  cells: PanelCell[];
  sideHeaders: Array<{ side: string; x: number; y: number }>;
  portWidth: number;
  labelLength: number;
  labelThickness: number;
}

const GAP = 8;
const SIDE_GAP = 24;
const SIDE_PORT_GAP = 6;
const PAD_X = 13;
const PAD_Y = 14;

export function labelPositionFor(row: number, rows: number): LabelPosition {
  if (rows <= 1 || row === 0) return 'above';
  return row === rows - 1 ? 'below' : 'compact';
}

export function portPanelLayout(type: { ports?: ReadonlyArray<Port> | null; portRows?: number | null }, fonts: PanelFonts = DEFAULT_PANEL_FONTS): PortPanelLayout {
  const { banks, rows, sides } = frontPanelPortGroups(type);
  const portWidth = Math.round(24 * Math.max(1, fonts.number / 8.5));
  const labelLength = Math.round((92 * fonts.label) / 8);
  const labelThickness = Math.max(16, Math.ceil(fonts.label) + 8);
  const compact = 44 + 1.5 * fonts.number;
  const cellHeight = (position: LabelPosition) => (position === 'compact' ? compact : compact + labelLength + 2);
  const cells: PanelCell[] = [];
  let width = 0;
  let y = 0;
  banks.forEach((columns, b) => {
    if (b > 0) y += GAP;
    let bankHeight = 0;
    columns.forEach((column, c) => {
      const x = c * (portWidth + GAP);
      let cy = y;
      column.forEach((port, row) => {
        const labelPosition = labelPositionFor(row, rows);
        const height = cellHeight(labelPosition);
        cells.push({ port, x: PAD_X + x, y: PAD_Y + cy, width: portWidth, height, labelPosition });
        cy += height + GAP;
      });
      bankHeight = Math.max(bankHeight, cy - y - GAP);
    });
    width = Math.max(width, columns.length * portWidth + Math.max(0, columns.length - 1) * GAP);
    y += bankHeight;
  });
  const sideHeaders: PortPanelLayout['sideHeaders'] = [];
  if (sides.length > 0) {
    const stripTop = y;
    let x = 0;
    sides.forEach((group, i) => {
      if (i > 0) x += SIDE_GAP;
      sideHeaders.push({ side: group.side, x: PAD_X + x, y: PAD_Y + stripTop });
      group.ports.forEach((port, p) => cells.push({ port, x: PAD_X + x + p * (portWidth + SIDE_PORT_GAP), y: PAD_Y + stripTop + 24, width: portWidth, height: compact, labelPosition: 'compact' }));
      const portsWidth = group.ports.length * portWidth + (group.ports.length - 1) * SIDE_PORT_GAP;
      x += Math.max(8 * group.side.length, portsWidth);
    });
    width = Math.max(width, x);
    y = stripTop + 24 + 40 + compact;
  }
  return { widthPx: width + 2 * PAD_X, heightPx: y + 2 * PAD_Y, cells, sideHeaders, portWidth, labelLength, labelThickness };
}
