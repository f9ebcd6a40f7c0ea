// One sheet per electrical panel: the schematic in print colours and the proportional front on
// white, side by side and scaled to fit. The front is taken from the mounted sheet as vectors;
// the schematic's bands and blocks are drawn by the PDF writer itself.
import { translate } from '../../i18n';
import type { DinPanel } from '../../project/catalogue/stores';
import type { Device, DinAccessory, TitleBlock } from '../../project/records';
import { tintDeviceColor } from '../../components/Canvas/nodes/tint';
import { DIN_PX_PER_MM } from '../../components/DinPanel/dinDrawing';
import { dinPanelGeometry } from '../../components/DinPanel/dinGeometry';
import { dinPanelItems, dinSchematicRow } from '../../components/DinPanel/dinItems';
import { DinPanelFront } from '../../components/DinPanel/DinPanelFront';
import { DinPanelSchematic, dinSchematicWidth } from '../../components/DinPanel/DinPanelSchematic';
import { resolveViewTypography, type ResolvedRole } from '../../components/Typography/viewTypography';
import type { PrintPageDescriptor } from '../descriptors';
import { drawVectorLayers } from '../engine/captureSheet';
import { drawText, fillRect, hexToRgb, strokeStyle, type PdfDoc } from '../pdf/pdfDoc';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { normalizeCartiglioVariant, sheetGeometry } from '../sheet/geometry';
import { PrintSheetView } from '../views/PrintSheetView';
import { DIN_SHEET_GAP_PX, fitDinSheet, type DinSheetFit } from './dinPanelPrint';

const PT_PER_PX = 0.75;

export interface DinPanelPagesInput {
  panels: ReadonlyArray<DinPanel>;
  devices: ReadonlyArray<Device>;
  accessories: ReadonlyArray<DinAccessory>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logoSrc: string | null;
  zoneLabelOf: (panel: DinPanel) => string;
  /** Pages printed before the panels (cover and index), counted in the page numbers. */
  leadingPages?: number;
}

function drawSchematic(pdf: PdfDoc, fit: DinSheetFit, panel: DinPanel, devices: ReadonlyArray<Device>, accessories: ReadonlyArray<DinAccessory>, label: ResolvedRole) {
  const g = dinPanelGeometry(panel);
  const k = DIN_PX_PER_MM * fit.mmPerPx;
  const { x, w } = fit.schematic;
  const items = dinPanelItems(panel.id, g.rows, devices, accessories, g.modulesPerRow);
  const labelColor = hexToRgb(label.color);
  const sizePt = Math.max(3, label.size * PT_PER_PX * fit.mmPerPx * (96 / 25.4));
  for (let row = 0; row < g.rows; row += 1) {
    const top = fit.schematic.y + (g.topMargin + row * g.rowPitch) * k;
    const h = g.rowPitch * k;
    strokeStyle(pdf, 0.15, [148, 163, 184]);
    pdf.line(x, top, x + w, top);
    pdf.line(x, top + h, x + w, top + h);
    let cursor = x;
    for (const block of dinSchematicRow(items, row, g.modulesPerRow)) {
      const bw = (block.percent / 100) * w;
      if (block.item) {
        const tint = tintDeviceColor(block.item.color, 'print', 'light');
        fillRect(pdf, cursor, top, bw, h, hexToRgb(tint.fill) ?? [226, 232, 240]);
        strokeStyle(pdf, 0.2, hexToRgb(tint.outline) ?? [15, 23, 42]);
        pdf.rect(cursor, top, bw, h, 'S');
        drawText(pdf, block.item.label, cursor + bw / 2, top + h / 2, { sizePt, color: labelColor ?? hexToRgb(tint.text) ?? [15, 23, 42], align: 'center', baseline: 'middle', maxWidth: Math.max(0, bw - 1) });
      }
      cursor += bw;
    }
  }
}

export function DinPanelPrintSheet({ panel, devices, accessories, zoneLabel, typography }: { panel: DinPanel; devices: ReadonlyArray<Device>; accessories: ReadonlyArray<DinAccessory>; zoneLabel: string; typography: Record<string, ResolvedRole> }) {
  return (
    <PrintSheetView title={panel.name} zoneLabel={zoneLabel} pageInfo={null}>
      <div className="din-print-sheet" data-role="din-print-sheet" data-panel-id={panel.id} style={{ display: 'flex', gap: DIN_SHEET_GAP_PX, alignItems: 'flex-start' }}>
        <DinPanelSchematic panel={panel} placedDevices={devices} placedAccessories={accessories} selected={null} medium="print" typography={typography} />
        <DinPanelFront panel={panel} placedDevices={devices} placedAccessories={accessories} selected={null} printBackground typography={typography} />
      </div>
    </PrintSheetView>
  );
}

export function dinPanelPages(input: DinPanelPagesInput): PrintPageDescriptor[] {
  const { panels, titleBlock } = input;
  const geometry = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: normalizeCartiglioVariant(titleBlock?.cartiglioVariant) });
  const typography = resolveViewTypography(titleBlock, 'dinPanel');
  const leading = input.leadingPages ?? 0;
  const total = leading + panels.length;
  return panels.map((panel, index) => {
    const devices = input.devices.filter((d) => d.dinPanelId === panel.id);
    const accessories = input.accessories.filter((a) => a.dinPanelId === panel.id);
    const zoneLabel = input.zoneLabelOf(panel);
    const pageNumber = leading + index + 1;
    return {
      id: `dinPanel-${panel.id}`,
      kind: 'dinPanel',
      key: panel.id,
      paper: geometry.paper,
      orientation: geometry.orientation,
      needsMountForVector: true,
      render: () => <DinPanelPrintSheet panel={panel} devices={devices} accessories={accessories} zoneLabel={zoneLabel} typography={typography} />,
      drawVector: async (pdf, pageInfo, mounted) => {
        drawPdfSheetFrame(pdf, { geometry, title: panel.name, titleBlock, zoneLabel, pageInfo: pageInfo ?? { current: pageNumber, total }, logoSrc: input.logoSrc });
        const fit = fitDinSheet(geometry.drawingArea, dinSchematicWidth(panel, devices, accessories, typography), dinPanelGeometry(panel));
        const svg = mounted?.querySelector<SVGSVGElement>('svg[data-role="din-front"]');
        if (!svg) throw new Error(translate('Il disegno del quadro non è stato montato per la stampa'));
        await drawVectorLayers(pdf, [{ svg, box: fit.front }]);
        drawSchematic(pdf, fit, panel, devices, accessories, typography.componentLabel);
      },
    };
  });
}
