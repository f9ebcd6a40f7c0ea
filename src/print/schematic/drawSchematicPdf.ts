// The schematic drawn as vectors into a rectangle of a PDF page: device boxes with their labels,
// cable runs in their signal colour with their codes, and the stubs of cables that leave the page.
// Drawing units map to millimetres by one scale; everything is clipped to the rectangle.
import type { Rect as MmRect } from '../sheet/geometry';
import { drawText, fillRect, hexToRgb, INK, mmToPt, setTextStyle, strokeStyle, type PdfDoc, type Rgb } from '../pdf/pdfDoc';
import { LABEL_FONT_SIZE } from '../../routing/constants';
import { cableLabelBounds } from '../../routing/labelMetrics';
import type { Point } from '../../routing/types';
import { boxesOverlap, growBox, unionBoxes, type Box } from '../tiling/types';
import { noCodeText, type OffPageReference } from './drawings';
import type { LaidOutDrawing } from './printLayout';

export const DEVICE_LABEL_UNITS = 13;
const DEVICE_MARGIN = 60;
const CABLE_MARGIN = 30;
const STUB_UNITS = 24;
const WHITE: Rgb = [255, 255, 255];
const GREY: Rgb = [100, 116, 139];
const DEVICE_FILL: Rgb = [241, 245, 249];

export interface SchematicStyle {
  /** Signal type id → colour. */
  signalColor: (type: string | null | undefined) => string;
  labelScale: number;
  cableTextScale: number;
  monochrome: boolean;
}

export interface SchematicDrawRequest {
  drawing: LaidOutDrawing;
  viewport: Box;
  rect: MmRect;
  scale: number;
  style: SchematicStyle;
  references?: ReadonlyArray<OffPageReference>;
}

/** Where a drawing point lands on the page. */
export function pagePoint(request: Pick<SchematicDrawRequest, 'viewport' | 'rect' | 'scale'>, p: Point): Point {
  return { x: request.rect.x1 + (p.x - request.viewport.minX) * request.scale, y: request.rect.y1 + (p.y - request.viewport.minY) * request.scale };
}

function clipTo(pdf: PdfDoc, rect: MmRect): void {
  pdf.rect(rect.x1, rect.y1, rect.x2 - rect.x1, rect.y2 - rect.y1, null);
  pdf.clip();
  pdf.discardPath();
}

function pointsBox(points: ReadonlyArray<Point>): Box | null {
  return unionBoxes(points.map((p) => ({ minX: p.x, minY: p.y, maxX: p.x, maxY: p.y })));
}

function polyline(pdf: PdfDoc, points: ReadonlyArray<Point>): void {
  for (let i = 1; i < points.length; i += 1) pdf.line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
}

export function drawSchematicPdf(pdf: PdfDoc, request: SchematicDrawRequest): void {
  const { drawing, viewport, scale, style } = request;
  const at = (p: Point) => pagePoint(request, p);
  const mm = (units: number) => units * scale;
  pdf.saveGraphicsState();
  clipTo(pdf, request.rect);

  const cableWidth = Math.max(0.12, Math.min(0.35, mm(1.5)));
  for (const route of drawing.routes ?? []) {
    const paths = [route.points, ...route.extraPaths.map((b) => b.points)];
    const box = pointsBox(paths.flat());
    if (!box || !boxesOverlap(growBox(box, CABLE_MARGIN), viewport)) continue;
    const color = style.monochrome ? INK : (hexToRgb(style.signalColor(route.connection.type)) ?? INK);
    strokeStyle(pdf, cableWidth, color);
    for (const path of paths) polyline(pdf, path.map(at));
  }

  for (const device of drawing.devices) {
    if (!boxesOverlap(growBox(device.rect, DEVICE_MARGIN), viewport)) continue;
    const a = at({ x: device.rect.minX, y: device.rect.minY });
    const w = mm(device.rect.maxX - device.rect.minX);
    const h = mm(device.rect.maxY - device.rect.minY);
    const fill = style.monochrome ? WHITE : lighten(hexToRgb(device.color) ?? DEVICE_FILL);
    fillRect(pdf, a.x, a.y, w, h, fill);
    strokeStyle(pdf, Math.max(0.15, Math.min(0.4, mm(1.2))), style.monochrome ? INK : (hexToRgb(device.color) ?? GREY));
    if (device.guest) pdf.setLineDashPattern([1, 0.6], 0);
    pdf.rect(a.x, a.y, w, h, 'S');
    pdf.setLineDashPattern([], 0);
    const label = device.device.label?.trim() || device.device.uniqueCode || device.device.typeId || '—';
    drawDeviceLabel(pdf, label, { x: a.x, y: a.y, w, h }, mm(DEVICE_LABEL_UNITS * style.labelScale), mm(8));
  }

  const codeSize = LABEL_FONT_SIZE * style.cableTextScale;
  for (const route of drawing.routes ?? []) {
    const code = route.connection.code;
    if (!code || !route.labelPos || !boxesOverlap(growBox(pointsBox([route.labelPos])!, CABLE_MARGIN), viewport)) continue;
    const box = cableLabelBounds(code, route.labelPos, style.cableTextScale);
    const a = at({ x: box.x1, y: box.y1 });
    fillRect(pdf, a.x, a.y, mm(box.x2 - box.x1), mm(box.y2 - box.y1), WHITE);
    const centre = at(route.labelPos);
    setRotatedText(pdf, code, centre, mmToPt(mm(codeSize)), route.labelPos.vertical);
  }

  for (const ref of request.references ?? []) {
    const from = at(ref.point);
    const to = at({ x: ref.point.x + ref.outward.x * STUB_UNITS, y: ref.point.y + ref.outward.y * STUB_UNITS });
    strokeStyle(pdf, cableWidth, INK);
    pdf.line(from.x, from.y, to.x, to.y);
    const text = ref.code ?? noCodeText();
    const align = ref.outward.x < 0 ? 'right' : ref.outward.x > 0 ? 'left' : 'center';
    const offset = mm(3);
    drawText(pdf, text, to.x + ref.outward.x * offset, to.y + ref.outward.y * offset + (ref.outward.y > 0 ? mm(codeSize) : 0), { sizePt: mmToPt(mm(codeSize)), bold: true, color: INK, align, baseline: ref.outward.y === 0 ? 'middle' : 'alphabetic' });
  }
  pdf.restoreGraphicsState();
}

const MAX_LABEL_LINES = 3;

/** The label wrapped into the box's width (at most three lines, the last cut), centred in the box. */
function drawDeviceLabel(pdf: PdfDoc, label: string, box: { x: number; y: number; w: number; h: number }, sizeMm: number, padMm: number): void {
  setTextStyle(pdf, { sizePt: mmToPt(sizeMm), bold: true, color: INK });
  const width = Math.max(1, box.w - padMm);
  let lines: string[] = pdf.splitTextToSize(label, width);
  if (lines.length > MAX_LABEL_LINES) lines = [...lines.slice(0, MAX_LABEL_LINES - 1), lines.slice(MAX_LABEL_LINES - 1).join(' ')];
  const pitch = sizeMm * 1.2;
  const top = box.y + box.h / 2 - ((lines.length - 1) * pitch) / 2;
  lines.forEach((line, i) => drawText(pdf, line, box.x + box.w / 2, top + i * pitch, { sizePt: mmToPt(sizeMm), bold: true, color: INK, align: 'center', baseline: 'middle', maxWidth: width }));
}

function setRotatedText(pdf: PdfDoc, text: string, centre: Point, sizePt: number, vertical: boolean): void {
  drawText(pdf, '', 0, 0, { sizePt });
  pdf.setFont('Inter', 'bold');
  pdf.setFontSize(sizePt);
  pdf.setTextColor(INK[0], INK[1], INK[2]);
  pdf.text(text, centre.x, centre.y, { align: 'center', baseline: 'middle', angle: vertical ? 90 : 0 });
}

const lighten = ([r, g, b]: Rgb): Rgb => [r + (255 - r) * 0.85, g + (255 - g) * 0.85, b + (255 - b) * 0.85].map(Math.round) as unknown as Rgb;
