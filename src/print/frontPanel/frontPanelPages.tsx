// One A3 sheet per switch for the I/O Mapping export: the panel as on screen (status or VLAN
// colours, the chosen port labels) at the common print scale, the legend under it, and a cover
// and an index in front when more than one switch prints.
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import type { Vlan } from '../../project/catalogue/stores';
import type { Connection, Device, SwitchPort, TitleBlock } from '../../project/records';
import { zoneDisplayWithFloor, type FloorRecord, type ZoneRecord } from '../../project/zones';
import { ioPrintArea, ioPrintScale } from '../../components/FrontPanel/ioPrint';
import { portPanelLayout } from '../../components/FrontPanel/portPanelLayout';
import { FrontPanelSheet, printPanelFonts } from '../../components/FrontPanel/FrontPanelSheet';
import { portPeer, portStatus } from '../../components/FrontPanel/portStatus';
import { EMPTY_PORT_SWATCH, ioLegendItems, PORT_STATUS_COLORS } from '../../components/FrontPanel/portStatusColors';
import { portVlan } from '../../components/FrontPanel/PortPanel';
import { portSideLabel } from '../../components/FrontPanel/portText';
import type { FrontPanelSubView, PortLabelMode } from '../../components/FrontPanel/viewState';
import { coverAndIndexPages } from '../coverIndex/assembleCoverAndIndex';
import type { PrintPageDescriptor } from '../descriptors';
import { drawText, fillRect, hexToRgb, strokeStyle, type Rgb } from '../pdf/pdfDoc';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { normalizeCartiglioVariant, sheetGeometry } from '../sheet/geometry';

const PX_PER_MM = 96 / 25.4;
const PT_PER_PX = 0.75;

export interface FrontPanelPagesInput {
  switches: ReadonlyArray<Device>;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  switchPorts: ReadonlyArray<SwitchPort>;
  vlans: ReadonlyArray<Vlan>;
  zones: ReadonlyArray<ZoneRecord>;
  floors: ReadonlyArray<FloorRecord>;
  titleBlock: Partial<TitleBlock> | null;
  subView: FrontPanelSubView;
  labelMode: PortLabelMode;
  logoSrc: string | null;
  customerLogoSrc: string | null;
}

export type FrontPanelPrintScope = null | 'all' | { kind: 'switch'; id: string } | { kind: 'zone'; zone: string };

const rgb = (color: string, fallback: Rgb = [148, 163, 184]): Rgb => hexToRgb(color) ?? fallback;

export function switchSheetTitle(device: Device, zones: ReadonlyArray<ZoneRecord>, floors: ReadonlyArray<FloorRecord>): string {
  const zoned = (typeof device.zone === 'string' && device.zone.trim() !== '') || !!device.zoneId;
  return zoned ? `${device.label} — ${zoneDisplayWithFloor(device, zones, floors)}` : device.label;
}

export function frontPanelPages(input: FrontPanelPagesInput): PrintPageDescriptor[] {
  const variant = normalizeCartiglioVariant(input.titleBlock?.cartiglioVariant);
  const geometry = sheetGeometry({ paper: 'A3', orientation: 'landscape', cartiglioVariant: variant });
  const legend = ioLegendItems(input.subView, input.vlans);
  const fonts = printPanelFonts(input.titleBlock);
  const area = ioPrintArea(variant, legend.map((item) => item.label));
  const vlansById = new Map(input.vlans.map((v) => [v.id, v]));
  const leading =
    input.switches.length > 1
      ? coverAndIndexPages({
          labels: input.switches.map((d) => switchSheetTitle(d, input.zones, input.floors)),
          idPrefix: 'frontPanel',
          sectionTitle: 'I/O Mapping',
          titleBlock: input.titleBlock ?? {},
          logoSrc: input.logoSrc,
          customerLogoSrc: input.customerLogoSrc,
          page: { paper: 'A3', orientation: 'landscape' },
        })
      : null;
  const before = leading?.leading ?? 0;
  const total = before + input.switches.length;
  const sheets = input.switches.map((device, index): PrintPageDescriptor => ({
    id: `frontPanel-switch-${device.id}`,
    kind: 'switch',
    key: device.id,
    paper: 'A3',
    orientation: 'landscape',
    render: () => (
      <FrontPanelSheet
        device={device}
        devices={input.devices}
        connections={input.connections}
        switchPorts={input.switchPorts}
        vlans={input.vlans}
        zones={input.zones}
        floors={input.floors}
        titleBlock={input.titleBlock}
        subView={input.subView}
        labelMode={input.labelMode}
        pageInfo={{ current: before + index + 1, total }}
        customerLogoSrc={input.customerLogoSrc}
      />
    ),
    drawVector: (pdf, pageInfo) => {
      const zoneLabel = zoneDisplayWithFloor(device, input.zones, input.floors);
      drawPdfSheetFrame(pdf, { geometry, title: device.label, titleBlock: input.titleBlock, zoneLabel, pageInfo: pageInfo ?? { current: before + index + 1, total }, logoSrc: input.logoSrc });
      const type = getEffectiveDeviceTypeCached(device);
      const layout = portPanelLayout(type, fonts);
      const { scale } = ioPrintScale(type, fonts, area);
      const k = scale / PX_PER_MM;
      const left = geometry.drawingArea.x1 + 4 + (area.width - layout.widthPx * k) / 2;
      const top = geometry.drawingArea.y1 + 4 + (area.height - layout.heightPx * k) / 2;
      strokeStyle(pdf, 0.3, rgb(type.color, [30, 58, 138]));
      pdf.rect(left, top, layout.widthPx * k, layout.heightPx * k, 'S');
      for (const cell of layout.cells) {
        const peer = portPeer(device, cell.port, input.connections, input.devices);
        const status = portStatus(device, cell.port, input.connections, input.devices);
        const vlan = portVlan(input.switchPorts, vlansById, device.id, cell.port.id);
        const fill = input.subView === 'panel' ? (status === 'free' ? EMPTY_PORT_SWATCH.light : PORT_STATUS_COLORS[status].fill) : (vlan?.color ?? EMPTY_PORT_SWATCH.light);
        const x = left + cell.x * k;
        const swatchTop = top + (cell.y + (cell.labelPosition === 'above' ? layout.labelLength + 2 : 0)) * k;
        fillRect(pdf, x + 2 * k, swatchTop, (cell.width - 4) * k, 22 * k, rgb(fill));
        const centre = x + (cell.width / 2) * k;
        drawText(pdf, String(cell.port.label ?? ''), centre, swatchTop + 24 * k, { sizePt: fonts.number * PT_PER_PX * scale, align: 'center', baseline: 'top' });
        const side = portSideLabel(input.labelMode, peer, input.connections);
        if (side && cell.labelPosition !== 'compact') {
          const labelTop = cell.labelPosition === 'above' ? top + cell.y * k : swatchTop + 36 * k;
          drawText(pdf, side, centre, labelTop, { sizePt: fonts.label * PT_PER_PX * scale * 0.8, align: 'center', baseline: 'top', maxWidth: layout.labelLength * k });
        }
      }
      // The legend wraps at the area's width, as its band was measured.
      const legendLeft = geometry.drawingArea.x1 + 4;
      let lx = legendLeft;
      let ly = geometry.drawingArea.y2 - area.legendMm + 4;
      for (const item of legend) {
        const w = (16 + 6.5 * [...item.label].length) / PX_PER_MM;
        if (lx > legendLeft && lx + w > legendLeft + area.width) {
          lx = legendLeft;
          ly += 19 / PX_PER_MM;
        }
        fillRect(pdf, lx, ly, 3, 3, rgb(item.color));
        drawText(pdf, item.label, lx + 4, ly + 1.5, { sizePt: 8, baseline: 'middle' });
        lx += w + 16 / PX_PER_MM;
      }
    },
  }));
  return [...(leading?.descriptors ?? []), ...sheets];
}
