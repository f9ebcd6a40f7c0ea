// One printable sheet on screen (and in the export render host): header, frame with reference
// bands, the usable area with the body and a legend, the title block and the page number.
import type { ReactNode } from 'react';
import { translate } from '../../i18n';
import { useProjectOptional } from '../../project/store';
import { PDF_TEXT_ATTRIBUTE } from '../engine/pdfTexts';
import { isDataUrl } from '../pdf/images';
import { cartiglioStripHeight, rectHeight, rectWidth, sheetGeometry, type CartiglioVariant, type LegendStripEntry, type Orientation, type SheetGeometry } from '../sheet/geometry';
import { layoutLegendStrip } from '../sheet/legendStrip';
import { sheetText, titleBlockData, type PageInfo } from '../sheet/titleBlockData';
import { SignalLegend, LegendStripView } from './legends';
import { ReferenceFrameView } from './ReferenceFrameView';
import { TitleBlockView } from './TitleBlockView';

export interface PrintSheetViewProps {
  title?: string;
  subtitle?: string;
  zoneLabel?: string | null;
  pageInfo?: PageInfo | null;
  logoDataUrl?: string | null;
  logoFileId?: string | null;
  customerLogoDataUrl?: string | null;
  customerLogoFileId?: string | null;
  typesInUse?: ReadonlyArray<LegendStripEntry>;
  cornerContent?: ReactNode;
  /** Shows the types in use as the strip above the title block instead of the corner box. */
  legendStrip?: boolean;
  showCartiglio?: boolean;
  showFrame?: boolean;
  orientation?: Orientation;
  bodyAlign?: 'center' | 'top';
  bodyPaddingMm?: { top?: number; right?: number; bottom?: number; left?: number };
  geometry?: SheetGeometry | null;
  cartiglioVariant?: CartiglioVariant;
  reserveBottomMm?: number;
  /** The export writes the header's texts and the page number as PDF text, not as pixels of the capture. */
  headingAsText?: boolean;
  children?: ReactNode;
}

const mm = (v: number) => `${v}mm`;
const FRAMELESS = { left: 10, top: 14, right: 10, bottom: 10 };

export function PrintSheetView(props: PrintSheetViewProps) {
  const {
    title,
    subtitle,
    zoneLabel,
    pageInfo,
    typesInUse = [],
    cornerContent,
    legendStrip = false,
    showCartiglio = true,
    showFrame = true,
    orientation = 'landscape',
    bodyAlign = 'center',
    bodyPaddingMm,
    reserveBottomMm = 0,
    headingAsText = false,
    children,
  } = props;
  const asText = headingAsText ? { [PDF_TEXT_ATTRIBUTE]: '' } : {};
  const project = useProjectOptional();
  const titleBlock = project?.titleBlock ?? null;
  // Logos kept as project files are drawn once their files can be read here.
  const logoSrc = isDataUrl(props.logoDataUrl) ? props.logoDataUrl : isDataUrl(titleBlock?.logoDataUrl) ? titleBlock!.logoDataUrl : null;
  const customerLogoSrc = isDataUrl(props.customerLogoDataUrl) ? props.customerLogoDataUrl : isDataUrl(titleBlock?.customerLogoDataUrl) ? titleBlock!.customerLogoDataUrl : null;

  const geometry =
    props.geometry ??
    sheetGeometry({ paper: 'A3', orientation, cartiglioVariant: props.cartiglioVariant ?? titleBlock?.cartiglioVariant });
  const variant = geometry.cartiglioVariant;
  const { pageWidth, pageHeight, frame, cartiglio } = geometry;
  const frameBox = showFrame ? { left: frame.x1, top: frame.y1, width: rectWidth(frame), height: rectHeight(frame) } : { left: FRAMELESS.left, top: FRAMELESS.top, width: pageWidth - FRAMELESS.left - FRAMELESS.right, height: pageHeight - FRAMELESS.top - FRAMELESS.bottom };
  const blockHeight = cartiglioStripHeight(variant) ?? rectHeight(cartiglio);
  const bottomReserve = showCartiglio ? blockHeight : reserveBottomMm;
  const fullWidth = variant !== 'compact';
  const data = titleBlockData(titleBlock, { zoneLabel, sheet: sheetText(pageInfo) });
  const strip = legendStrip ? layoutLegendStrip({ entries: typesInUse, widthMm: fullWidth ? frameBox.width : rectWidth(cartiglio) }) : null;
  const padding = bodyPaddingMm ? `${mm(bodyPaddingMm.top ?? 0)} ${mm(bodyPaddingMm.right ?? 0)} ${mm(bodyPaddingMm.bottom ?? 0)} ${mm(bodyPaddingMm.left ?? 0)}` : '10px';

  const heading = !showCartiglio && zoneLabel ? `${title ?? ''} ${translate('— Zona: {0}', [zoneLabel])}` : title;
  const corner = strip ? (
    <div className="print-legend-strip" style={fullWidth ? { left: 0, right: 0 } : { right: 0, width: mm(rectWidth(cartiglio)) }}>
      <LegendStripView layout={strip} />
    </div>
  ) : cornerContent ? (
    <div className="print-corner-panel">{cornerContent}</div>
  ) : (
    <SignalLegend typesInUse={typesInUse} />
  );

  return (
    <div className="print-a3-sheet" data-orientation={geometry.orientation} data-paper={geometry.paper} style={{ width: mm(pageWidth), height: mm(pageHeight) }}>
      <div className="print-sheet-header" style={{ left: mm(showFrame ? frame.x1 : FRAMELESS.left), right: mm(pageWidth - frame.x2), height: mm(frame.y1) }}>
        {logoSrc && <img className="print-sheet-header__logo" src={logoSrc} alt="" style={{ maxHeight: mm(showFrame ? 7 : 14), maxWidth: mm(30) }} />}
        {heading && <span className="print-sheet-header__title" {...asText}>{heading}</span>}
        {subtitle && <span className="print-sheet-header__subtitle" {...asText}>{subtitle}</span>}
        {!showCartiglio && customerLogoSrc && <img className="print-sheet-header__customer" src={customerLogoSrc} alt="" style={{ maxHeight: mm(7), maxWidth: mm(30) }} />}
      </div>
      <div className={`print-squadratura${showFrame ? '' : ' print-squadratura--frameless'}`} style={{ left: mm(frameBox.left), top: mm(frameBox.top), width: mm(frameBox.width), height: mm(frameBox.height) }}>
        {showFrame && <ReferenceFrameView cols={geometry.referenceGrid.cols} rows={geometry.referenceGrid.rows} />}
        <div className="print-usable-area" style={{ left: 0, top: 0, right: 0, bottom: mm(bottomReserve) }}>
          <div className="print-sheet-body" data-align={bodyAlign} style={{ padding }}>
            {children}
          </div>
          {corner}
        </div>
        {showCartiglio && (
          <div className={`print-cartiglio print-cartiglio--${variant}`} style={fullWidth ? { left: 0, right: 0, bottom: 0, height: mm(blockHeight) } : { right: 0, bottom: 0, width: mm(rectWidth(cartiglio)), height: mm(blockHeight) }}>
            <TitleBlockView data={data} variant={variant} logoSrc={logoSrc} widthMm={fullWidth ? frameBox.width : rectWidth(cartiglio)} heightMm={blockHeight} />
          </div>
        )}
      </div>
      {pageInfo && pageInfo.total > 0 && variant !== 'strip' && (
        <div className="print-sheet-footer" style={{ right: mm(pageWidth - frame.x2), bottom: mm(3) }} {...asText}>
          {translate('Foglio {0} di {1}', [pageInfo.current, pageInfo.total])}
        </div>
      )}
    </div>
  );
}
