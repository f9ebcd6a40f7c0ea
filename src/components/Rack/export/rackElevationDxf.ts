// Every rack as a CAD drawing: for each column of twenty units, the schema elevation (labelled
// blocks on a fixed-width frame) beside the proportional elevation (a 19" panel between its rails,
// scaled so that a column fits the A3 drawing area), racks left to right on one sheet.
import { translate } from '../../../i18n';
import { getEffectiveDeviceTypeCached } from '../../../library/deviceTypes';
import { getRackAccessoryType } from '../../../library/accessories/rackAccessoryTypes';
import type { Rack } from '../../../project/catalogue/stores';
import { rackOccupants, type RackOccupant } from '../../../project/rackRules';
import type { Device, RackAccessory, TitleBlock } from '../../../project/records';
import { interTextWidth } from '../../../routing/labelMetrics';
import { drawDxfSheetNumber, drawDxfTitleBlock } from '../../../print/dxf/dxfTitleBlock';
import { DxfWriter, OffsetDxfTarget, type DxfTarget } from '../../../print/dxf/dxfWriter';
import { a3DrawingArea } from '../../../print/sheet/geometry';
import { fitTextWithEllipsis } from '../../../print/sheet/textFit';

export const RACK_DXF_LAYERS = Object.freeze({
  schemaFrame: 'RACK-SCHEMA-FRAME',
  schemaText: 'TEXT-RACK-SCHEMA',
  cadFrame: 'RACK-CAD-FRAME',
  cadText: 'TEXT-RACK-CAD',
  header: 'TEXT-RACK-HEADER',
});

const LAYER_COLOURS: Readonly<Record<string, string>> = Object.freeze({
  [RACK_DXF_LAYERS.schemaFrame]: '#94a3b8',
  [RACK_DXF_LAYERS.schemaText]: '#e2e8f0',
  [RACK_DXF_LAYERS.cadFrame]: '#94a3b8',
  [RACK_DXF_LAYERS.cadText]: '#e2e8f0',
  [RACK_DXF_LAYERS.header]: '#f8fafc',
});

const MM = Object.freeze({
  schemaWidth: 100,
  schemaGap: 20,
  panelWidth: 482.6,
  earWidth: 16.3,
  capAndBase: 40,
  strip: 4,
  unitsPerColumn: 20,
  unit: 44.45,
  frameTop: 12,
  headerY: 9,
  headerHeight: 5,
  itemText: 4,
  rackGap: 30,
  rightMargin: 50,
});

const MISSING_DEVICE_COLOUR = '#64748b';
const UNKNOWN_ACCESSORY_COLOUR = '#57534e';
const SHEET = Object.freeze({ width: 420, height: 297 });

/** The scale of the proportional elevation: a column of twenty units with cap and base fits the drawing area. */
export const rackCadScale = (): number => {
  const area = a3DrawingArea('compact');
  return Math.min(1, (area.y2 - area.y1) / (MM.unitsPerColumn * MM.unit + 2 * MM.capAndBase));
};

export type RackShape =
  | { kind: 'rect'; x: number; y: number; width: number; height: number; layer: string; color?: undefined }
  | { kind: 'rect'; x: number; y: number; width: number; height: number; color: string; layer?: undefined }
  | { kind: 'text'; x: number; y: number; height: number; value: string; layer: string; align: 'left' | 'center' };

export interface RackElevationShapes {
  shapes: RackShape[];
  bounds: { x1: number; y1: number; x2: number; y2: number };
}

const FRACTIONS: Readonly<Record<string, readonly [number, number]>> = Object.freeze({ left: [0, 0.5], right: [0.5, 1], full: [0, 1] });

/** A text cut with "…" to a width, measured in Inter at its height so every machine writes the same bytes. */
const ellipsize = (text: string, height: number, maxWidth: number) => fitTextWithEllipsis(text, maxWidth, (s) => interTextWidth(s, height));

function occupantLook(occupant: RackOccupant, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>): { color: string; label: string } {
  if (occupant.kind === 'device') {
    const device = devices.find((d) => d.id === occupant.id);
    return device ? { color: getEffectiveDeviceTypeCached(device).color, label: device.label } : { color: MISSING_DEVICE_COLOUR, label: '' };
  }
  const accessory = accessories.find((a) => a.id === occupant.id);
  const type = accessory ? getRackAccessoryType(accessory.typeId) : null;
  return { color: type?.color ?? UNKNOWN_ACCESSORY_COLOUR, label: accessory?.label || type?.name || '' };
}

function columnHeader(rack: Rack, first: number, last: number, columns: number): string {
  const zone = typeof rack.zone === 'string' ? rack.zone.trim() : '';
  if (columns > 1) {
    return zone
      ? translate('{0} (U{1}-U{2}) — {3}U totali — Zona: {4}', [rack.name, first, last, rack.totalU, zone])
      : translate('{0} (U{1}-U{2}) — {3}U totali', [rack.name, first, last, rack.totalU]);
  }
  return zone ? translate('{0} — {1}U — Zona: {2}', [rack.name, rack.totalU, zone]) : `${rack.name} — ${rack.totalU}U`;
}

export function rackElevationShapes(racks: ReadonlyArray<Rack>, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>): RackElevationShapes {
  const k = rackCadScale();
  const unit = MM.unit * k;
  const panel = MM.panelWidth * k;
  const ear = MM.earWidth * k;
  const shapes: RackShape[] = [];
  let x = 0;
  let bottom = 0;
  for (const rack of racks) {
    const totalU = Math.max(1, Math.floor(Number(rack.totalU) || 0));
    const columns = Math.ceil(totalU / MM.unitsPerColumn);
    const occupants = rackOccupants(devices, accessories, rack.id);
    for (let c = 0; c < columns; c += 1) {
      const first = c * MM.unitsPerColumn + 1;
      const last = Math.min(totalU, first + MM.unitsPerColumn - 1);
      const top = (c === 0 ? MM.capAndBase : MM.strip) * k;
      const base = (c === columns - 1 ? MM.capAndBase : MM.strip) * k;
      const unitsTop = MM.frameTop + top;
      const unitsHeight = (last - first + 1) * unit;
      const frameBottom = unitsTop + unitsHeight + base;
      const frameHeight = frameBottom - MM.frameTop;
      const cadX = x + MM.schemaWidth + MM.schemaGap;
      shapes.push({ kind: 'text', x, y: MM.headerY, height: MM.headerHeight, value: columnHeader(rack, first, last, columns), layer: RACK_DXF_LAYERS.header, align: 'left' });
      shapes.push({ kind: 'rect', x, y: MM.frameTop, width: MM.schemaWidth, height: frameHeight, layer: RACK_DXF_LAYERS.schemaFrame });
      const cadRect = (rx: number, ry: number, width: number, height: number) => shapes.push({ kind: 'rect', x: rx, y: ry, width, height, layer: RACK_DXF_LAYERS.cadFrame });
      cadRect(cadX, MM.frameTop, panel, top);
      cadRect(cadX, unitsTop + unitsHeight, panel, base);
      cadRect(cadX, unitsTop, ear, unitsHeight);
      cadRect(cadX + panel - ear, unitsTop, ear, unitsHeight);
      cadRect(cadX, MM.frameTop, panel, frameHeight);
      for (const occupant of occupants) {
        const position = occupant.rackPosition;
        if (position === null || position < first || position > last) continue;
        const [from, to] = FRACTIONS[occupant.column] ?? FRACTIONS.full;
        const { color, label } = occupantLook(occupant, devices, accessories);
        const y = unitsTop + (position - first) * unit;
        const height = Math.max(1, occupant.ru) * unit;
        const schemaX = x + from * MM.schemaWidth;
        const schemaWidth = (to - from) * MM.schemaWidth;
        shapes.push({ kind: 'rect', x: schemaX, y, width: schemaWidth, height, color });
        shapes.push({
          kind: 'text',
          x: schemaX + 2,
          y: y + height / 2 + 0.35 * MM.itemText,
          height: MM.itemText,
          value: ellipsize(`U${position} ${label}`, MM.itemText, schemaWidth - 3),
          layer: RACK_DXF_LAYERS.schemaText,
          align: 'left',
        });
        const inner = panel - 2 * ear;
        const itemX = cadX + ear + from * inner;
        const itemWidth = (to - from) * inner;
        shapes.push({ kind: 'rect', x: itemX, y, width: itemWidth, height, color });
        if (label) shapes.push({ kind: 'text', x: itemX + itemWidth / 2, y: y + height / 2 + 0.35 * MM.itemText * k, height: MM.itemText * k, value: label, layer: RACK_DXF_LAYERS.cadText, align: 'center' });
      }
      bottom = Math.max(bottom, frameBottom);
      x = cadX + panel + MM.schemaGap;
    }
    x += MM.rackGap;
  }
  return { shapes, bounds: { x1: 0, y1: 0, x2: Math.max(1, x - MM.rightMargin), y2: Math.max(1, bottom) } };
}

/** The layer of an item's colour: its six hex digits as written, without "#". */
export const rackItemLayer = (color: string): string => `RACK-ITEM-${String(color).trim().replace(/^#/, '')}`;

/** Draws shapes moved by (dx, dy); rectangles as closed polylines, texts as text entities. */
export function drawRackShapes(target: DxfTarget, shapes: ReadonlyArray<RackShape>, dx: number, dy: number): void {
  for (const [name, color] of Object.entries(LAYER_COLOURS)) target.ensureLayer(name, color);
  for (const shape of shapes) {
    if (shape.kind === 'text') {
      target.text(shape.layer, shape.x + dx, shape.y + dy, shape.height, shape.value, shape.align === 'center' ? { hAlign: 1 } : {});
      continue;
    }
    const layer = shape.layer ?? target.ensureLayer(rackItemLayer(shape.color), shape.color);
    const [x1, y1, x2, y2] = [shape.x + dx, shape.y + dy, shape.x + dx + shape.width, shape.y + dy + shape.height];
    target.polyline(layer, [{ x: x1, y: y1 }, { x: x2, y: y1 }, { x: x2, y: y2 }, { x: x1, y: y2 }], true);
  }
}

export function writeRackElevationsDxf(racks: ReadonlyArray<Rack>, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, titleBlock: Partial<TitleBlock> | null): string;
export function writeRackElevationsDxf(
  racks: ReadonlyArray<Rack>,
  devices: ReadonlyArray<Device>,
  accessories: ReadonlyArray<RackAccessory>,
  titleBlock: Partial<TitleBlock> | null,
  dxf: DxfTarget,
  offsetX?: number,
  offsetY?: number,
): { maxX: number; maxY: number };
export function writeRackElevationsDxf(
  racks: ReadonlyArray<Rack>,
  devices: ReadonlyArray<Device>,
  accessories: ReadonlyArray<RackAccessory>,
  titleBlock: Partial<TitleBlock> | null,
  dxf?: DxfTarget,
  offsetX = 0,
  offsetY = 0,
): string | { maxX: number; maxY: number } {
  const writer = dxf ? null : new DxfWriter();
  const target: DxfTarget = dxf ?? writer!;
  const { shapes, bounds } = rackElevationShapes(racks, devices, accessories);
  const area = a3DrawingArea('compact');
  const dx = offsetX + area.x1 - bounds.x1;
  const dy = offsetY + area.y1 - bounds.y1;
  drawRackShapes(target, shapes, dx, dy);
  const sheet = offsetX !== 0 || offsetY !== 0 ? new OffsetDxfTarget(target, offsetX, offsetY) : target;
  drawDxfTitleBlock(sheet, titleBlock, null, null, []);
  drawDxfSheetNumber(sheet, null);
  const maxX = Math.max(bounds.x2 + dx, offsetX + SHEET.width);
  const maxY = Math.max(bounds.y2 + dy, offsetY + SHEET.height);
  if (writer) return writer.toString({ x1: 0, y1: 0, x2: maxX, y2: maxY });
  return { maxX, maxY };
}
