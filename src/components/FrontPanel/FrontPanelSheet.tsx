// One switch on an A3 sheet for the browser's print, drawn like the PDF page: the panel in the
// sub-view and port labels on screen, at the common print scale (its own when it is too large
// for it), and the legend in a band under it.
import type { Vlan } from '../../project/catalogue/stores';
import type { Connection, Device, SwitchPort, TitleBlock } from '../../project/records';
import { zoneDisplayWithFloor, type FloorRecord, type ZoneRecord } from '../../project/zones';
import { getEffectiveDeviceTypeCached } from '../../library/deviceTypes';
import { normalizeCartiglioVariant } from '../../print/sheet/geometry';
import type { PageInfo } from '../../print/sheet/titleBlockData';
import { PrintSheetView } from '../../print/views/PrintSheetView';
import { resolveViewTypography } from '../Typography/viewTypography';
import { ioPrintArea, ioPrintScale } from './ioPrint';
import { PortPanel } from './PortPanel';
import { panelFontsOf, portPanelLayout } from './portPanelLayout';
import { ioLegendItems } from './portStatusColors';
import type { FrontPanelSubView, PortLabelMode } from './viewState';
import './frontPanel.css';

export interface FrontPanelSheetProps {
  device: Device;
  devices: ReadonlyArray<Device>;
  connections: ReadonlyArray<Connection>;
  switchPorts: ReadonlyArray<SwitchPort>;
  vlans: ReadonlyArray<Vlan>;
  zones: ReadonlyArray<ZoneRecord>;
  floors: ReadonlyArray<FloorRecord>;
  titleBlock: Partial<TitleBlock> | null;
  subView: FrontPanelSubView;
  labelMode: PortLabelMode;
  pageInfo: PageInfo | null;
  customerLogoSrc?: string | null;
}

const AREA_INSET_MM = 4;
const noRing = () => null;

/** The fonts a printed panel is laid out with: the view's typography, as on screen. */
export const printPanelFonts = (titleBlock: Partial<TitleBlock> | null | undefined) => panelFontsOf(resolveViewTypography(titleBlock, 'ioMapping'));

export function FrontPanelSheet(props: FrontPanelSheetProps) {
  const { device, titleBlock, subView, vlans } = props;
  const fonts = printPanelFonts(titleBlock);
  const legend = ioLegendItems(subView, vlans);
  const area = ioPrintArea(normalizeCartiglioVariant(titleBlock?.cartiglioVariant), legend.map((item) => item.label));
  const type = getEffectiveDeviceTypeCached(device);
  const layout = portPanelLayout(type, fonts);
  const { scale, outlier } = ioPrintScale(type, fonts, area);
  const vlansById = new Map(vlans.map((v) => [v.id, v]));
  return (
    <PrintSheetView
      title={device.label}
      zoneLabel={zoneDisplayWithFloor(device, props.zones, props.floors)}
      pageInfo={props.pageInfo}
      customerLogoDataUrl={props.customerLogoSrc ?? null}
      bodyAlign="top"
      bodyPaddingMm={{ top: AREA_INSET_MM, right: AREA_INSET_MM, bottom: AREA_INSET_MM, left: AREA_INSET_MM }}
    >
      <div className="front-panel-sheet" data-role="front-panel-sheet" data-device-id={device.id} data-scale={scale.toFixed(4)} data-outlier={outlier ? 'true' : 'false'}>
        <div className="front-panel-sheet__area">
          {/* 1 px of layout is 1 / (96 / 25.4) mm: the scale that turns layout millimetres into paper millimetres turns px into CSS px alike. */}
          <div style={{ width: layout.widthPx * scale, height: layout.heightPx * scale }}>
            <div style={{ transform: `scale(${scale})`, transformOrigin: '0 0' }}>
              <PortPanel
                device={device}
                devices={props.devices}
                connections={props.connections}
                switchPorts={props.switchPorts}
                vlans={vlansById}
                subView={subView}
                labelMode={props.labelMode}
                fonts={fonts}
                dark={false}
                ringOf={noRing}
              />
            </div>
          </div>
        </div>
        {legend.length > 0 && (
          <ul className="front-panel-legend front-panel-sheet__legend" data-role="front-panel-sheet-legend" style={{ height: `${area.legendMm}mm` }}>
            {legend.map((item) => (
              <li key={item.label}>
                <span className="front-panel-swatch" style={{ background: item.color }} />
                {item.label}
              </li>
            ))}
          </ul>
        )}
      </div>
    </PrintSheetView>
  );
}
