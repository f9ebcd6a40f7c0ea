// The System Schematic as a DXF sheet: devices, ports and labels, cables routed at once on a layer
// per signal type (dashed where still to be laid), the references of cables leaving a filtered
// page, and the compact title block. The drawing is fitted into the A3 drawing area; every
// coordinate and length below is in schematic units until `toSheet` maps it.
import { translate } from '../../i18n';
import type { EffectiveDeviceType } from '../../library/deviceTypes';
import { fitImageRect, localToWorld, portEffectiveSide, portWorldPoint, rotateSide } from '../../library/portGeometry';
import { getPortTypes } from '../../library/portTypes';
import { physicalCableTypeLabel, type PhysicalCableType } from '../../project/catalogue/stores';
import type { Connection, Device, TitleBlock } from '../../project/records';
import { deviceZoneKey, isPinnedOnlyVisible, resolveZoneRef, type ZoneRecord } from '../../project/zones';
import { deviceRect } from '../../routing/geometry';
import { interTextWidth } from '../../routing/labelMetrics';
import { layoutCables } from '../../routing/layoutJob';
import { pointAtFraction } from '../../routing/segmentRuns';
import type { CableRender, Point, Rect, RenderSegment, RoutingDeviceType } from '../../routing/types';
import { placeDeviceCaption } from '../../components/Canvas/nodes/captions';
import { deviceCodeText, fitDeviceLabel, schematicTypeOf } from '../../components/Canvas/nodes/deviceLabel';
import { fitToRect } from '../sheet/fit';
import type { PageInfo } from '../sheet/titleBlockData';
import { mapVertices, routeVertices } from './dxfCableGeometry';
import { drawDxfSheetNumber, drawDxfTitleBlock, TITLE_LINES_LAYER, TITLE_TEXTS_LAYER } from './dxfTitleBlock';
import { DXF_LINE_TYPES, DxfWriter, OffsetDxfTarget, type DxfPoint, type DxfTarget } from './dxfWriter';
import { pageOffPageReferences, printedSchematic, type OffPageReference } from './printedSchematic';

export const SCHEMATIC_DXF_LAYERS = Object.freeze({
  devices: 'DEVICES',
  deviceText: 'TEXT-DEVICE',
  ports: 'PORTS',
  imageFrame: 'IMAGE-FRAME',
  portText: 'TEXT-PORT',
  physicalType: 'CABLE-PHYSICAL-TYPE',
});

const LAYER_COLOURS: ReadonlyArray<[string, string]> = [
  [SCHEMATIC_DXF_LAYERS.devices, '#e2e8f0'],
  [SCHEMATIC_DXF_LAYERS.deviceText, '#f8fafc'],
  [SCHEMATIC_DXF_LAYERS.ports, '#94a3b8'],
  [SCHEMATIC_DXF_LAYERS.imageFrame, '#94a3b8'],
  [SCHEMATIC_DXF_LAYERS.portText, '#94a3b8'],
  [TITLE_LINES_LAYER, '#ffffff'],
  [TITLE_TEXTS_LAYER, '#ffffff'],
  [SCHEMATIC_DXF_LAYERS.physicalType, '#a78bfa'],
];

const SHEET = Object.freeze({ width: 420, height: 297 });
const DRAWING_AREA: Rect = Object.freeze({ x1: 25, y1: 15, x2: 405, y2: 262 });
const CORNER_RADIUS = 8;
const CORNER_BULGE = -0.4142135624;
const PORT_RADIUS = 3;
const STUB_LENGTH = 26;
const LABEL = Object.freeze({ nameFont: 8, namePitch: 9, codeFont: 5, codePitch: 6, gap: 3, nameWeight: 600, codeWeight: 400 });
const interMeasurer = { width: (text: string, size: number) => interTextWidth(text, size) };

export interface SchematicDxfInput {
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  /** The zones shown; null for the whole schematic. */
  zoneFilter: ReadonlyArray<string> | null;
  titleBlock: Partial<TitleBlock> | null;
  pageInfo?: PageInfo | null;
  zonesCatalog: ReadonlyArray<ZoneRecord>;
  physicalCableTypes: ReadonlyArray<PhysicalCableType>;
  /** The type a device is drawn with; by default grown until its label fits, as printed. */
  resolveType?: (device: Device) => EffectiveDeviceType;
  /** Routes already computed for the printed devices and cables; routed here when absent. */
  routes?: ReadonlyArray<CableRender<Connection>>;
}

export function schematicToDxf(input: SchematicDxfInput & { dxf?: undefined }): string;
export function schematicToDxf(input: SchematicDxfInput & { dxf: DxfTarget; offsetX?: number; offsetY?: number }): { maxX: number; maxY: number };
export function schematicToDxf(input: SchematicDxfInput & { dxf?: DxfTarget; offsetX?: number; offsetY?: number }): string | { maxX: number; maxY: number } {
  const { offsetX = 0, offsetY = 0 } = input;
  const writer = input.dxf ? null : new DxfWriter();
  const base: DxfTarget = input.dxf ?? writer!;
  const target = offsetX !== 0 || offsetY !== 0 ? new OffsetDxfTarget(base, offsetX, offsetY) : base;
  drawSchematic(target, input);
  if (writer) return writer.toString({ x1: 0, y1: 0, x2: SHEET.width, y2: SHEET.height });
  return { maxX: offsetX + SHEET.width, maxY: offsetY + SHEET.height };
}

function drawSchematic(target: DxfTarget, input: SchematicDxfInput): void {
  for (const [name, colour] of LAYER_COLOURS) target.ensureLayer(name, colour);
  const resolveType = memoised(input.resolveType ?? ((device: Device) => schematicTypeOf(device) as EffectiveDeviceType));
  const { devices, cables } = printedSchematic(input.devices, input.connections, input.zoneFilter, input.zonesCatalog);
  const routingType = (device: Device): RoutingDeviceType => resolveType(device);
  // The router hands back the device records it was given.
  const renders: ReadonlyArray<CableRender<Connection>> = input.routes ?? layoutCables(devices, cables, (device) => routingType(device as Device));
  const references = input.zoneFilter ? pageOffPageReferences(devices, input.devices, input.connections, routingType) : [];

  const fit = fitToRect(drawingBounds(devices, renders, references, resolveType), DRAWING_AREA, 5);
  const sheet: Sheet = {
    target,
    scale: fit.scale,
    toSheet: (p) => ({ x: fit.offsetX + p.x * fit.scale, y: fit.offsetY + p.y * fit.scale }),
  };

  for (const device of devices) drawDevice(sheet, device, resolveType(device), input);
  const portTypes = getPortTypes();
  const cableLayer = (cable: Connection) => target.ensureLayer(`CABLE-${cable.type ?? ''}`, portTypes.get(cable.type ?? '').color);
  for (const render of renders) drawCable(sheet, render, cableLayer(render.connection), input.physicalCableTypes);
  const byId = new Map(input.connections.map((c) => [c.id, c]));
  for (const reference of references) drawReference(sheet, reference, cableLayer(byId.get(reference.connectionId)!));

  drawDxfTitleBlock(target, input.titleBlock, input.pageInfo, input.zoneFilter, input.zonesCatalog);
  drawDxfSheetNumber(target, input.pageInfo);
}

interface Sheet {
  target: DxfTarget;
  scale: number;
  toSheet: (p: Point) => Point;
}

function memoised<T>(resolve: (device: Device) => T): (device: Device) => T {
  const seen = new Map<Device, T>();
  return (device) => {
    let type = seen.get(device);
    if (type === undefined) {
      type = resolve(device);
      seen.set(device, type);
    }
    return type;
  };
}

function drawingBounds(devices: ReadonlyArray<Device>, renders: ReadonlyArray<CableRender>, references: ReadonlyArray<OffPageReference>, resolveType: (d: Device) => RoutingDeviceType): Rect | null {
  // Four running numbers rather than a new box per point: routes bring thousands of points.
  let x1 = Infinity;
  let y1 = Infinity;
  let x2 = -Infinity;
  let y2 = -Infinity;
  let empty = true;
  const add = (p: Point) => {
    empty = false;
    x1 = Math.min(x1, p.x);
    y1 = Math.min(y1, p.y);
    x2 = Math.max(x2, p.x);
    y2 = Math.max(y2, p.y);
  };
  for (const device of devices) {
    const r = deviceRect(device, resolveType(device));
    add({ x: r.x1, y: r.y1 });
    add({ x: r.x2, y: r.y2 });
  }
  for (const render of renders) {
    render.points.forEach(add);
    for (const branch of render.extraPaths) branch.points.forEach(add);
  }
  for (const ref of references) add({ x: ref.point.x + STUB_LENGTH * ref.outward.x, y: ref.point.y + STUB_LENGTH * ref.outward.y });
  return empty ? null : { x1, y1, x2, y2 };
}

// ---- devices ----

/** A closed rectangle with rounded corners: eight vertices, a quarter arc after every second. */
function roundedRect(r: Rect, radius: number): DxfPoint[] {
  if (radius < 0.5) return [{ x: r.x1, y: r.y1 }, { x: r.x2, y: r.y1 }, { x: r.x2, y: r.y2 }, { x: r.x1, y: r.y2 }];
  const b = CORNER_BULGE;
  return [
    { x: r.x1 + radius, y: r.y1 },
    { x: r.x2 - radius, y: r.y1, bulge: b },
    { x: r.x2, y: r.y1 + radius },
    { x: r.x2, y: r.y2 - radius, bulge: b },
    { x: r.x2 - radius, y: r.y2 },
    { x: r.x1 + radius, y: r.y2, bulge: b },
    { x: r.x1, y: r.y2 - radius },
    { x: r.x1, y: r.y1 + radius, bulge: b },
  ];
}

/** Room a side's port labels take: their reach into the box, or a small margin without ports. */
function portLabelBand(labels: ReadonlyArray<string>): number {
  if (labels.length === 0) return 6;
  const longest = Math.max(...labels.map((label) => [...label].length));
  return 5 + Math.min(12, longest) * 3 * 0.6 + 3 + 4;
}

function drawDevice(sheet: Sheet, device: Device, type: EffectiveDeviceType, input: SchematicDxfInput): void {
  const { target, scale, toSheet } = sheet;
  const L = SCHEMATIC_DXF_LAYERS;
  const rotation = device.rotation ?? 0;
  const box = deviceRect(device, type);
  const topLeft = toSheet({ x: box.x1, y: box.y1 });
  const bottomRight = toSheet({ x: box.x2, y: box.y2 });
  const sheetBox = { x1: topLeft.x, y1: topLeft.y, x2: bottomRight.x, y2: bottomRight.y };
  target.polyline(L.devices, roundedRect(sheetBox, Math.min(CORNER_RADIUS * scale, (sheetBox.x2 - sheetBox.x1) / 2, (sheetBox.y2 - sheetBox.y1) / 2)), true);

  if (type.rearImage) {
    const image = fitImageRect(type.width, type.height, type.rearImage.aspect);
    const corners = [
      { x: image.x, y: image.y },
      { x: image.x + image.width, y: image.y },
      { x: image.x + image.width, y: image.y + image.height },
      { x: image.x, y: image.y + image.height },
    ].map((p) => toSheet(localToWorld(p, device, type)));
    target.polyline(L.imageFrame, corners, true);
  }

  // Ports, and the labels of those on the box's sides, written inward from the port.
  const labelsBySide: Record<string, string[]> = { top: [], right: [], bottom: [], left: [] };
  for (const port of type.ports) {
    const at = toSheet(portWorldPoint(device, type, port));
    target.circle(L.ports, at.x, at.y, PORT_RADIUS * scale);
    if (port.imageAnchor) continue;
    const side = rotateSide(portEffectiveSide(type, port), rotation);
    const label = String(port.label ?? '');
    labelsBySide[side]?.push(label);
    const inset = 5 * scale;
    const height = 3 * scale;
    if (side === 'left') target.text(L.portText, at.x + inset, at.y, height, label);
    else if (side === 'right') target.text(L.portText, at.x - inset, at.y, height, label, { hAlign: 2 });
    else if (side === 'top') target.text(L.portText, at.x, at.y + inset, height, label, { rotation: 90, hAlign: 2 });
    else if (side === 'bottom') target.text(L.portText, at.x, at.y - inset, height, label, { rotation: 90 });
  }

  // Name and code, fitted between the port label bands and centred in the box.
  const width = box.x2 - box.x1;
  const height = box.y2 - box.y1;
  const sideAllowance = Math.max(portLabelBand(labelsBySide.left), portLabelBand(labelsBySide.right));
  const topBand = portLabelBand(labelsBySide.top);
  const bottomBand = portLabelBand(labelsBySide.bottom);
  const fit = fitDeviceLabel(
    {
      label: typeof device.label === 'string' ? device.label : '',
      code: deviceCodeText(device, type),
      maxWidth: width - 12 - 2 * sideAllowance,
      availHeight: height - topBand - bottomBand,
      nameFont: { size: LABEL.nameFont, weight: LABEL.nameWeight },
      nameLineHeight: LABEL.namePitch,
      codeFont: { size: LABEL.codeFont, weight: LABEL.codeWeight },
      codeLineHeight: LABEL.codePitch,
      gap: LABEL.gap,
    },
    interMeasurer,
  );
  const middle = box.y1 + topBand + (height - topBand - bottomBand) / 2;
  const top = Math.max(box.y1 + 2, Math.min(middle - fit.usedHeight / 2, box.y2 - 2 - fit.usedHeight));
  const cx = (box.x1 + box.x2) / 2;
  const writeLine = (y: number, size: number, text: string) => {
    const at = toSheet({ x: cx, y });
    target.text(L.deviceText, at.x, at.y, size * scale, text, { hAlign: 1 });
  };
  fit.nameLines.forEach((line, i) => writeLine(top + i * fit.nameLineHeight + 0.8 * LABEL.nameFont, LABEL.nameFont, line));
  const codeTop = top + fit.nameLines.length * fit.nameLineHeight + fit.gap;
  fit.codeLines.forEach((line, i) => writeLine(codeTop + i * fit.codeLineHeight + 0.8 * fit.codeFontSize, fit.codeFontSize, line));

  // A guest of the filtered zone says where it lives.
  if (input.zoneFilter && isPinnedOnlyVisible(device, input.zoneFilter)) {
    const caption = translate('Prestito da {0}', [resolveZoneRef(deviceZoneKey(device), input.zonesCatalog).label]);
    const side = placeDeviceCaption(type, type.ports, rotation, caption).side;
    const size = 5;
    const cy = (box.y1 + box.y2) / 2;
    const place: Record<string, [Point, number]> = {
      top: [{ x: cx, y: box.y1 - 6 }, 1],
      bottom: [{ x: cx, y: box.y2 + 6 + 0.8 * size }, 1],
      left: [{ x: box.x1 - 6, y: cy }, 2],
      right: [{ x: box.x2 + 6, y: cy }, 0],
    };
    const [point, hAlign] = place[side];
    const at = toSheet(point);
    target.text(L.deviceText, at.x, at.y, size * scale, caption, { hAlign });
  }
}

// ---- cables ----

interface CablePart {
  points: Point[];
  installStatus: string;
}

/** Neighbouring render segments with the same install status that touch become one part. */
function partsOf(points: ReadonlyArray<Point>, segments: ReadonlyArray<RenderSegment> | null, ownStatus: string): CablePart[] {
  if (!segments || segments.length === 0) return [{ points: [...points], installStatus: ownStatus }];
  const parts: CablePart[] = [];
  for (const segment of segments) {
    const last = parts[parts.length - 1];
    const end = last?.points[last.points.length - 1];
    const start = segment.points[0];
    if (last && last.installStatus === segment.installStatus && end && start && Math.hypot(end.x - start.x, end.y - start.y) < 1e-6) {
      last.points.push(...segment.points.slice(1));
    } else parts.push({ points: [...segment.points], installStatus: segment.installStatus });
  }
  return parts;
}

function drawPath(sheet: Sheet, layer: string, points: ReadonlyArray<Point>, hops: ReadonlyArray<Point>, segments: ReadonlyArray<RenderSegment> | null, ownStatus: string, physicalTypes: ReadonlyArray<PhysicalCableType>): void {
  for (const part of partsOf(points, segments, ownStatus)) {
    const lineType = part.installStatus === 'da_posare' ? DXF_LINE_TYPES.dashedInstall : DXF_LINE_TYPES.continuous;
    sheet.target.polyline(layer, mapVertices(routeVertices(part.points, hops), sheet.toSheet), false, lineType);
  }
  for (const segment of segments ?? []) {
    if (!segment.physicalTypeDiffers || segment.points.length === 0) continue;
    const at = sheet.toSheet(pointAtFraction(segment.points, 0.5));
    const text = physicalCableTypeLabel(physicalTypes, segment.physicalCableTypeId);
    sheet.target.text(SCHEMATIC_DXF_LAYERS.physicalType, at.x, at.y + 3 * sheet.scale, 3 * sheet.scale, text, { hAlign: 1 });
  }
}

function drawCable(sheet: Sheet, render: CableRender, layer: string, physicalTypes: ReadonlyArray<PhysicalCableType>): void {
  const cable = render.connection as unknown as Connection;
  const ownStatus = typeof cable.installStatus === 'string' ? cable.installStatus : '';
  drawPath(sheet, layer, render.points, render.hopPoints, render.renderSegments, ownStatus, physicalTypes);
  for (const branch of render.extraPaths) drawPath(sheet, layer, branch.points, [], branch.renderSegments, ownStatus, physicalTypes);
  const code = typeof cable.code === 'string' ? cable.code.trim() : '';
  if (!code || render.points.length === 0) return;
  const anchor = render.labelPos ?? pointAtFraction(render.points, 0.5);
  const at = sheet.toSheet(anchor);
  // The code is centred on its label position, like the label drawn on the canvas.
  sheet.target.text(layer, at.x, at.y - 3 * sheet.scale, 4 * sheet.scale, code, { hAlign: 1 });
}

function drawReference(sheet: Sheet, reference: OffPageReference, layer: string): void {
  const { target, scale, toSheet } = sheet;
  const { point, outward } = reference;
  const start = toSheet(point);
  const endWorld = { x: point.x + STUB_LENGTH * outward.x, y: point.y + STUB_LENGTH * outward.y };
  const end = toSheet(endWorld);
  target.line(layer, start.x, start.y, end.x, end.y);
  const hAlign = outward.x > 0 ? 0 : outward.x < 0 ? 2 : 1;
  const dy = outward.y > 0 ? 8 : outward.y < 0 ? -3 : 1.5;
  const at = toSheet({ x: endWorld.x + 3 * outward.x, y: endWorld.y + dy });
  target.text(layer, at.x, at.y, 4 * scale, reference.code ?? translate('cavo s/codice'), { hAlign });
}

