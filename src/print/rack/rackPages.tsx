// One sheet per rack, never split: the schema column and the proportional drawing side by side,
// scaled to fit, with the rack's summary box in the corner. The drawing is taken from the mounted
// sheet as vectors; the schema column and the box are drawn by the PDF writer itself.
import { translate } from '../../i18n';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Rack } from '../../project/catalogue/stores';
import { rackOccupants } from '../../project/rackRules';
import type { Connection, Device, RackAccessory, TitleBlock } from '../../project/records';
import { occupantInfo, RackElevation, schemaLabels } from '../../components/Rack/RackElevation';
import { RackElevationDrawing } from '../../components/Rack/RackElevationDrawing';
import { schemaRows } from '../../components/Rack/rackIndex';
import { rackLabelModeOf, schemaElevationWidth } from '../../components/Rack/rackLabels';
import { RACK_PANEL_WIDTH_MM, RACK_PX_PER_MM, RACK_UNIT_MM } from '../../components/Rack/rackMetrics';
import { RackStats } from '../../components/Rack/RackStats';
import { resolveViewTypography } from '../../components/Typography/viewTypography';
import type { PrintPageDescriptor } from '../descriptors';
import { drawVectorLayers } from '../engine/captureSheet';
import { drawText, fillRect, hexToRgb, setStroke, strokeStyle, type PdfDoc, type Rgb } from '../pdf/pdfDoc';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { normalizeCartiglioVariant } from '../sheet/geometry';
import { PrintSheetView } from '../views/PrintSheetView';
import { chooseRackPaper, ellipsizeToWidth, fitRackLabel, rackDrawingSize, RACK_SCHEMA_GAP_PX, RACK_SCHEMA_MARGIN, rackFooterText, rackSheetNumber, rackStatsBoxHeight, rackStatsRows, STATS_BOX, type RackPlan, type RackStatsRow } from './rackPrint';

const PX_PER_MM = 96 / 25.4;

export interface RackPagesInput {
  racks: ReadonlyArray<Rack>;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  connections: ReadonlyArray<Connection>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  plan: RackPlan | null;
  logoSrc: string | null;
  zoneLabelOf: (rack: Rack) => string;
  /** Pages printed before the racks (cover and index), counted in the page numbers. */
  leadingPages?: number;
}

function drawStatsBox(pdf: PdfDoc, rows: ReadonlyArray<RackStatsRow>, x: number, y: number) {
  const height = rackStatsBoxHeight(rows);
  fillRect(pdf, x, y, STATS_BOX.width, height, [255, 255, 255]);
  strokeStyle(pdf, 0.35, [0, 0, 0]);
  pdf.rect(x, y, STATS_BOX.width, height, 'S');
  let top = y + STATS_BOX.padding;
  const inner = STATS_BOX.width - 2 * STATS_BOX.padding;
  for (const row of rows) {
    const rowHeight = STATS_BOX.rowHeight + (row.pill ? 2 * STATS_BOX.pillPadding : 0);
    if (row.pill) fillRect(pdf, x + STATS_BOX.padding, top, inner, rowHeight, row.warning ? [254, 242, 242] : [241, 245, 249]);
    const inset = row.pill ? STATS_BOX.pillPadding : 0;
    const middle = top + rowHeight / 2;
    drawText(pdf, row.label, x + STATS_BOX.padding + inset, middle, { sizePt: STATS_BOX.labelPt, color: row.warning ? [185, 28, 28] : [71, 85, 105], baseline: 'middle', maxWidth: inner * 0.7 });
    if (row.value) drawText(pdf, row.value, x + STATS_BOX.width - STATS_BOX.padding - inset, middle, { sizePt: STATS_BOX.labelPt, bold: true, color: [15, 23, 42], baseline: 'middle', align: 'right' });
    top += rowHeight + STATS_BOX.gap;
  }
}

interface SchemaColumn {
  x: number;
  y: number;
  width: number;
  k: number;
}

function drawSchemaColumn(pdf: PdfDoc, column: SchemaColumn, rack: Rack, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<RackAccessory>, input: RackPagesInput) {
  const { x, y, width, k } = column;
  const unitH = RACK_UNIT_MM * RACK_PX_PER_MM * k;
  const cap = 18 * k;
  const units = Math.max(0, Math.floor(Number(rack.totalU) || 0));
  const typography = resolveViewTypography(input.titleBlock, 'rack');
  const labelMode = rackLabelModeOf(input.titleBlock?.rackLabelMode);
  const nameScale = typography.deviceLabel.scale;
  const contentsScale = typography.containerContents.scale;
  const nameColor = hexToRgb(typography.deviceLabel.color) ?? null;
  fillRect(pdf, x, y, width, cap, [15, 23, 42]);
  strokeStyle(pdf, 0.2, [15, 23, 42]);
  pdf.rect(x, y, width, cap, 'S');
  const top = y + cap;
  const measure = (size: number, bold: boolean) => (s: string) => {
    pdf.setFont('Inter', bold ? 'bold' : 'normal');
    pdf.setFontSize(size);
    return pdf.getTextWidth(s);
  };
  const cell = (cx: number, cy: number, cw: number, ch: number, occupant: ReturnType<typeof rackOccupants>[number]) => {
    const info = occupantInfo(occupant, devices, accessories, labelMode, 'print', 'light');
    if (!info) return;
    if (occupant.kind === 'accessory') {
      strokeStyle(pdf, 0.2, [100, 116, 139]);
      pdf.setLineDashPattern([0.8, 0.6], 0);
      pdf.rect(cx + 0.1, cy + 0.1, cw - 0.2, ch - 0.2, 'S');
      pdf.setLineDashPattern([], 0);
    } else {
      const device = devices.find((d) => d.id === occupant.id);
      const colour = hexToRgb(info.fill) ?? hexToRgb(device ? getEffectiveDeviceTypeCached(device).color : null) ?? [226, 232, 240];
      fillRect(pdf, cx, cy, cw, ch, colour);
      if (info.outline) {
        strokeStyle(pdf, 0.15, hexToRgb(info.outline) ?? [15, 23, 42]);
        pdf.rect(cx, cy, cw, ch, 'S');
      }
    }
    const text: Rgb = nameColor ?? hexToRgb(info.text) ?? [15, 23, 42];
    const middle = cy + ch / 2;
    const lines = info.contents.length ? fitRackLabel(ch, info.label, info.contents, nameScale, contentsScale) : [{ text: info.label, bold: false, sizePt: 6.2 * nameScale, offsetMm: 0 }];
    lines.forEach((line, i) => {
      const shown = ellipsizeToWidth(measure(line.sizePt, line.bold), line.text, cw - 4);
      drawText(pdf, shown, cx + cw / 2, middle + line.offsetMm, { sizePt: line.sizePt, bold: line.bold, color: i > 0 ? [71, 85, 105] : text, align: 'center', baseline: 'middle' });
    });
  };
  for (const row of schemaRows(rackOccupants(devices, accessories, rack.id), units)) {
    const rowTop = top + (row.unit - 1) * unitH;
    const rowH = row.span * unitH;
    if (row.kind === 'empty') {
      strokeStyle(pdf, 0.1, [30, 41, 59]);
      pdf.line(x, rowTop + rowH, x + width, rowTop + rowH);
      continue;
    }
    if (row.kind === 'full') cell(x, rowTop, width, rowH, row.occupant);
    else {
      if (row.left) cell(x, rowTop, width / 2, rowH, row.left);
      if (row.right) cell(x + width / 2, rowTop, width / 2, rowH, row.right);
      strokeStyle(pdf, 0.1, [51, 65, 85]);
      pdf.line(x + width / 2, rowTop, x + width / 2, rowTop + rowH);
    }
    strokeStyle(pdf, 0.15, [2, 6, 23]);
    pdf.line(x, rowTop + rowH, x + width, rowTop + rowH);
  }
  const baseY = top + units * unitH;
  fillRect(pdf, x, baseY, width, cap, [15, 23, 42]);
  setStroke(pdf, [15, 23, 42]);
  pdf.rect(x, y, width, cap * 2 + units * unitH, 'S');
}

const noDrop = () => undefined;
const neverArmed = () => false;

export interface RackPrintSheetProps {
  rack: Rack;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<RackAccessory>;
  connections: ReadonlyArray<Connection>;
  zoneLabel: string;
  titleBlock: Partial<TitleBlock> | null | undefined;
  /** The schema column's width in px, before its 1.15 margin. */
  schemaWidth: number;
  size: { widthPx: number; heightPx: number };
  /** Paper millimetres per millimetre of the drawing as laid out on screen. */
  scale: number;
  geometry?: ReturnType<typeof chooseRackPaper>['geometry'];
}

/** The sheet as the browser prints it: schema column and drawing side by side at the sheet's scale. */
export function RackPrintSheet({ rack, devices, accessories, connections, zoneLabel, titleBlock, schemaWidth, size, scale, geometry }: RackPrintSheetProps) {
  const typography = resolveViewTypography(titleBlock, 'rack');
  const labelMode = rackLabelModeOf(titleBlock?.rackLabelMode);
  return (
    <PrintSheetView title={rack.name} zoneLabel={zoneLabel} pageInfo={null} geometry={geometry} cornerContent={<RackStats rack={rack} devices={devices} connections={connections} accessories={accessories} />}>
      <div className="rack-print-sheet" data-role="rack-print-sheet" data-rack-id={rack.id} data-scale={scale} style={{ width: size.widthPx * scale, height: size.heightPx * scale }}>
        <div className="rack-print-sheet__content" style={{ display: 'flex', gap: RACK_SCHEMA_GAP_PX, alignItems: 'flex-start', width: size.widthPx, transform: `scale(${scale})`, transformOrigin: '0 0' }}>
          <div className="rack-print-sheet__schema" data-role="rack-print-schema" style={{ flex: `0 0 ${schemaWidth * RACK_SCHEMA_MARGIN}px` }}>
            <RackElevation
              rack={rack}
              devices={devices}
              accessories={accessories}
              onDropAt={noDrop}
              onSelect={noDrop}
              selected={null}
              labelMode={labelMode}
              isTapArmed={neverArmed}
              onTapPlace={noDrop}
              medium="print"
              theme="light"
              typography={typography}
              canDrag={false}
            />
          </div>
          <RackElevationDrawing rack={rack} devices={devices} accessories={accessories} printBackground />
        </div>
      </div>
    </PrintSheetView>
  );
}

/** How one rack sits on its sheet: its contents, the drawing's size, the summary box and the paper chosen. */
function rackSheetLayout(rack: Rack, input: Pick<RackPagesInput, 'devices' | 'accessories' | 'connections' | 'titleBlock' | 'plan'>) {
  const variant = normalizeCartiglioVariant(input.titleBlock?.cartiglioVariant);
  const devices = input.devices.filter((d) => d.rackId === rack.id);
  const accessories = input.accessories.filter((a) => a.rackId === rack.id);
  const labelMode = rackLabelModeOf(input.titleBlock?.rackLabelMode);
  const typography = resolveViewTypography(input.titleBlock, 'rack');
  const schemaWidth = schemaElevationWidth(schemaLabels(rack.id, devices, accessories, labelMode), { nameScale: typography.deviceLabel.scale, contentsScale: typography.containerContents.scale });
  const size = rackDrawingSize(rack, schemaWidth);
  const stats = rackStatsRows(rack, devices, input.connections, accessories);
  const choice = chooseRackPaper(size, variant, input.plan, rackStatsBoxHeight(stats));
  return { devices, accessories, schemaWidth, size, stats, choice };
}

/** A rack's sheet as the multi-sheet dialog lists it, before anything is drawn. */
export interface RackSheetPlan {
  id: string;
  rackId: string;
  title: string;
  scaleLabel: string;
  paper: PrintPageDescriptor['paper'];
  orientation: PrintPageDescriptor['orientation'];
  geometry: ReturnType<typeof chooseRackPaper>['geometry'];
}

export function planRackSheets(input: Pick<RackPagesInput, 'racks' | 'devices' | 'accessories' | 'connections' | 'titleBlock' | 'plan'>): RackSheetPlan[] {
  return input.racks.map((rack, index) => {
    const { choice } = rackSheetLayout(rack, input);
    return { id: rackSheetNumber(index), rackId: rack.id, title: rack.name, scaleLabel: choice.scaleLabel, paper: choice.geometry.paper, orientation: choice.geometry.orientation, geometry: choice.geometry };
  });
}

export function rackPages(input: RackPagesInput): PrintPageDescriptor[] {
  const { racks, titleBlock, plan } = input;
  const leading = input.leadingPages ?? 0;
  const total = leading + racks.length;
  return racks.map((rack, index) => {
    const { devices, accessories, schemaWidth, size, stats, choice } = rackSheetLayout(rack, input);
    const sheetNumber = rackSheetNumber(index);
    const zoneLabel = input.zoneLabelOf(rack);
    const pageNumber = leading + index + 1;
    return {
      id: `rack-${rack.id}`,
      kind: 'rack',
      key: rack.id,
      paper: choice.geometry.paper,
      orientation: choice.geometry.orientation,
      needsMountForVector: true,
      render: () => (
        <RackPrintSheet rack={rack} devices={devices} accessories={accessories} connections={input.connections} zoneLabel={zoneLabel} titleBlock={titleBlock} schemaWidth={schemaWidth} size={size} scale={choice.scale} geometry={choice.geometry} />
      ),
      drawVector: async (pdf, pageInfo, mounted) => {
        const geometry = choice.geometry;
        const footerText = plan ? rackFooterText(sheetNumber, pageNumber, total, choice.scaleLabel, geometry.paper) : null;
        drawPdfSheetFrame(pdf, { geometry, title: rack.name, titleBlock, zoneLabel, pageInfo: pageInfo ?? { current: pageNumber, total }, logoSrc: input.logoSrc, footerText });
        const area = geometry.drawingArea;
        const widthMm = (size.widthPx / PX_PER_MM) * choice.scale;
        const heightMm = (size.heightPx / PX_PER_MM) * choice.scale;
        const left = area.x1 + 8 + (choice.usable.width - widthMm) / 2;
        const top = area.y1 + 8 + (choice.reserve === 'top' ? rackStatsBoxHeight(stats) + 4 : 0) + (choice.usable.height - heightMm) / 2;
        const drawnWidth = ((RACK_PANEL_WIDTH_MM * RACK_PX_PER_MM) / PX_PER_MM) * choice.scale;
        const k = drawnWidth / (RACK_PANEL_WIDTH_MM * RACK_PX_PER_MM);
        const drawingX = left + widthMm - drawnWidth;
        const svg = mounted?.querySelector<SVGSVGElement>('svg[data-role="rack-drawing"]');
        if (!svg) throw new Error(translate('Il disegno del rack non è stato montato per la stampa'));
        await drawVectorLayers(pdf, [{ svg, box: { x: drawingX, y: top, w: drawnWidth, h: heightMm } }]);
        const schemaW = schemaWidth * RACK_SCHEMA_MARGIN * k;
        drawSchemaColumn(pdf, { x: drawingX - RACK_SCHEMA_GAP_PX * k - schemaW, y: top, width: schemaW, k }, rack, devices, accessories, input);
        drawStatsBox(pdf, stats, geometry.frame.x2 - 5 - STATS_BOX.width, geometry.frame.y1 + 5);
      },
    };
  });
}
