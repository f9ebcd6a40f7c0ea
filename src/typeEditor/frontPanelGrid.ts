// Where the ports of a face sit when no drawing places them: the main side's ports in banks of
// numbered columns across the face (one or two rows), the ports of the other sides in one row at
// the bottom. The I/O Mapping view uses the same grid.
import type { DeviceDrawing, Port } from '../library/types';
import { drawingElements, type DrawingElement, type PortElement } from './drawingModel';

const MARGIN = 0.06;
const FAR_EDGE = 0.94;
const OTHER_ROW_Y = 0.88;
const OTHER_ROW_ROOM = 0.16;
const MAX_BAND_HEIGHT = 0.5;
const PER_ROW = 24;
const SIDE_ORDER = ['top', 'bottom', 'left'] as const;

export const portRowsFor = (ports: ReadonlyArray<Port>): number => (ports.length >= 48 ? 2 : 1);

const sideOf = (port: Port): string => (typeof port.side === 'string' && port.side !== '' ? port.side : 'top');

export function mainAndOtherPorts(ports: ReadonlyArray<Port>): { mainPorts: Port[]; otherPorts: Port[] } {
  const bySide = new Map<string, Port[]>();
  for (const port of ports) {
    const list = bySide.get(sideOf(port)) ?? [];
    list.push(port);
    bySide.set(sideOf(port), list);
  }
  let mainSide: string | null = null;
  for (const [side, list] of bySide) if (mainSide === null || list.length > bySide.get(mainSide)!.length) mainSide = side;
  if (mainSide === null) return { mainPorts: [], otherPorts: [] };
  const mainPorts = [...bySide.get(mainSide)!, ...(mainSide === 'right' ? [] : (bySide.get('right') ?? []))];
  const otherPorts = SIDE_ORDER.filter((side) => side !== mainSide).flatMap((side) => bySide.get(side) ?? []);
  return { mainPorts, otherPorts };
}

const plainNumber = (port: Port): number | null => {
  const label = String(port.label ?? '').trim();
  return /^\d+$/.test(label) ? Number(label) : null;
};

const columnsOf = (ports: Port[], rows: number): Port[][] => {
  const columns: Port[][] = [];
  for (let i = 0; i < ports.length; i += rows) columns.push(ports.slice(i, i + rows));
  return columns;
};

const wholeAtLeastOne = (value: number): number => (Number.isFinite(value) && value >= 1 ? Math.floor(value) : 1);

/** The main ports as banks of columns: numbered ports in order, then the others after the last bank's columns. */
export function frontPanelBanks(mainPorts: ReadonlyArray<Port>, rows = 1, perRow = PER_ROW): Port[][][] {
  const r = wholeAtLeastOne(rows);
  const bankSize = r * wholeAtLeastOne(perRow);
  const numbered = mainPorts
    .map((port, index) => ({ port, index, number: plainNumber(port) }))
    .filter((p) => p.number !== null)
    .sort((a, b) => a.number! - b.number! || a.index - b.index)
    .map((p) => p.port);
  const rest = mainPorts.filter((port) => plainNumber(port) === null);
  const banks: Port[][][] = [];
  for (let i = 0; i < numbered.length; i += bankSize) banks.push(columnsOf(numbered.slice(i, i + bankSize), r));
  if (rest.length > 0) {
    if (banks.length === 0) banks.push([]);
    banks[banks.length - 1].push(...columnsOf(rest, r));
  }
  return banks;
}

const spread = (index: number, count: number): number => (count <= 1 ? 0.5 : MARGIN + (index / (count - 1)) * (FAR_EDGE - MARGIN));

/** The grid position of every port, as fractions of the face. */
export function frontPanelPortGrid(ports: ReadonlyArray<Port>, rows = 1, perRow = PER_ROW): Array<{ portId: string; x: number; y: number }> {
  const r = wholeAtLeastOne(rows);
  const { mainPorts, otherPorts } = mainAndOtherPorts(ports);
  const banks = frontPanelBanks(mainPorts, r, perRow);
  const spanEnd = otherPorts.length > 0 ? FAR_EDGE - OTHER_ROW_ROOM : FAR_EDGE;
  const span = spanEnd - MARGIN;
  const bandHeight = Math.min(span, MAX_BAND_HEIGHT);
  const bandTop = MARGIN + (span - bandHeight) / 2;
  const bankHeight = banks.length > 0 ? bandHeight / banks.length : 0;
  const placed: Array<{ portId: string; x: number; y: number }> = [];
  banks.forEach((columns, b) => {
    const bankTop = bandTop + b * bankHeight;
    columns.forEach((column, c) => {
      const x = spread(c, columns.length);
      column.forEach((port, row) => {
        const y = r === 1 ? bankTop + bankHeight / 2 : bankTop + (row / (r - 1)) * bankHeight;
        placed.push({ portId: port.id, x, y });
      });
    });
  });
  otherPorts.forEach((port, i) => placed.push({ portId: port.id, x: spread(i, otherPorts.length), y: OTHER_ROW_Y }));
  return placed;
}

/** The rows a type's face uses: its own setting, else two for 48 main ports or more. */
export function faceRowsFor(ports: ReadonlyArray<Port>, portRows?: number | null): number {
  if (typeof portRows === 'number' && Number.isFinite(portRows) && portRows >= 1) return Math.floor(portRows);
  return portRowsFor(mainAndOtherPorts(ports).mainPorts);
}

/** A drawing's elements; without a drawing, the non-power ports at their grid positions. */
export function drawingElementsOrDefault(drawing: DeviceDrawing | null | undefined, ports: ReadonlyArray<Port>, rows?: number | null): DrawingElement[] {
  if (drawing) return drawingElements(drawing);
  const shown = ports.filter((port) => port.type !== 'power');
  const grid = frontPanelPortGrid(shown, faceRowsFor(shown, rows));
  return grid.map(({ portId, x, y }): PortElement => ({ id: `auto-port-${portId}`, kind: 'port', portId, x, y }));
}

/** The point a new port element takes: on its side of the face at its offset. */
export function defaultPortElementPoint(port: Pick<Port, 'side' | 'offset'>): { x: number; y: number } {
  const offset = typeof port.offset === 'number' && Number.isFinite(port.offset) ? port.offset : 0.5;
  switch (port.side) {
    case 'left':
      return { x: 0, y: offset };
    case 'right':
      return { x: 1, y: offset };
    case 'top':
      return { x: offset, y: 0 };
    case 'bottom':
      return { x: offset, y: 1 };
    default:
      return { x: 0.5, y: 0.5 };
  }
}

export interface PortPlacement {
  port: Port;
  x: number;
  y: number;
  elementId: string;
}

/** Each port with the first port element that places it, or null. */
export function portPlacements(elements: ReadonlyArray<DrawingElement>, ports: ReadonlyArray<Port>): Array<PortPlacement | null> {
  const first = new Map<string, PortElement>();
  for (const el of elements) if (el.kind === 'port' && !first.has(el.portId)) first.set(el.portId, el);
  return ports.map((port) => {
    const el = first.get(port.id);
    if (!el || !Number.isFinite(el.x) || !Number.isFinite(el.y)) return null;
    return { port, x: el.x, y: el.y, elementId: el.id };
  });
}

export const placedPorts = (elements: ReadonlyArray<DrawingElement>, ports: ReadonlyArray<Port>): PortPlacement[] => portPlacements(elements, ports).filter((p): p is PortPlacement => p !== null);
