// The cover and index pages as on-screen sheets, for the browser's print: the same layouts as the
// PDF pages (standard column or framed cover; standard list or tabular index).
import { useEffect, useState } from 'react';
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { resolveCoverLogos, type CoverLogos } from './coverLogos';
import { useProjectOptional } from '../../project/store';
import { isDataUrl } from '../pdf/images';
import { pageSize, rectHeight, rectWidth, sheetGeometry } from '../sheet/geometry';
import { framedCoverTemplate, FRAMED_COVER_SIZE } from '../sheet/mmItems';
import { titleBlockData } from '../sheet/titleBlockData';
import { MmItemsView } from '../views/MmItemsView';
import { PrintSheetView } from '../views/PrintSheetView';
import { coverVariantOf, cssMm, indexVariantOf, standardIndexColumns, STANDARD_ROW_PITCH, tabularIndexArea, type IndexEntry, type PageFormat } from './indexPages';
import { indexHeading } from './pdfIndex';
import { tabularIndexTemplate } from './tabularIndexTemplate';

const mm = (v: number) => `${v}mm`;
const A3L: PageFormat = { paper: 'A3', orientation: 'landscape' };

/** The cover's logos: inline ones at once, those kept as project files once fetched. */
function useCoverLogos(titleBlock: Partial<TitleBlock> | null): CoverLogos {
  const inline = { logoSrc: isDataUrl(titleBlock?.logoDataUrl) ? titleBlock!.logoDataUrl : null, customerLogoSrc: isDataUrl(titleBlock?.customerLogoDataUrl) ? titleBlock!.customerLogoDataUrl : null };
  const [fetched, setFetched] = useState<CoverLogos | null>(null);
  useEffect(() => {
    let live = true;
    resolveCoverLogos(titleBlock)
      .then((logos) => live && setFetched(logos))
      .catch((error) => console.warn('[cover] logos not available for the printed cover', error));
    return () => {
      live = false;
    };
  }, [titleBlock]);
  return fetched ?? inline;
}

export function CoverPageView({ sectionTitle, page = A3L }: { sectionTitle: string; page?: PageFormat }) {
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  const { pageWidth, pageHeight } = pageSize(page.paper, page.orientation);
  const { logoSrc: logo, customerLogoSrc: customerLogo } = useCoverLogos(titleBlock);
  if (coverVariantOf(titleBlock) === 'framed') {
    const inner = sheetGeometry({ paper: page.paper, orientation: page.orientation }).innerDrawingFrame;
    return (
      <PrintSheetView showCartiglio={false} orientation={page.orientation}>
        <div style={{ position: 'absolute', left: mm(inner.x2 - FRAMED_COVER_SIZE.width - 3), top: mm(inner.y2 - FRAMED_COVER_SIZE.height - 3) }}>
          <MmItemsView items={framedCoverTemplate({ data: titleBlockData(titleBlock), paper: page.paper, sectionTitle })} images={{ logo }} width={FRAMED_COVER_SIZE.width} height={FRAMED_COVER_SIZE.height} />
        </div>
      </PrintSheetView>
    );
  }
  const client = (titleBlock?.client ?? '').trim();
  const organisation = (titleBlock?.organizationName ?? '').trim();
  return (
    <div className="print-a3-sheet print-cover" data-role="cover-page" style={{ width: mm(pageWidth), height: mm(pageHeight) }}>
      <div className="print-cover__column">
        <div className="print-cover__section">{sectionTitle.toUpperCase()}</div>
        <div className="print-cover__project">{(titleBlock?.projectName ?? '').trim() || '—'}</div>
        {customerLogo ? <img data-pdf-raster-image src={customerLogo} alt="" style={{ maxWidth: mm(140), maxHeight: mm(28) }} /> : client && <div className="print-cover__client">{client}</div>}
        {(logo || organisation) && (
          <>
            <div className="print-cover__by">{translate('a cura di').toUpperCase()}</div>
            {logo ? <img data-pdf-raster-image src={logo} alt="" style={{ maxWidth: mm(120), maxHeight: mm(22) }} /> : <div className="print-cover__organisation">{organisation}</div>}
          </>
        )}
      </div>
    </div>
  );
}

/** The title block's client, designer, revision and date, "—" where one is empty. */
function IndexTitleBlockDetails({ titleBlock }: { titleBlock: Partial<TitleBlock> | null }) {
  const data = titleBlockData(titleBlock);
  const revision = (titleBlock?.revision ?? '').trim();
  const fields: Array<[string, string]> = [
    [translate('Cliente'), data.client],
    [translate('Progettista'), data.drawnBy],
    [translate('Revisione'), revision],
    [translate('Data'), data.date],
  ];
  return (
    <div className="print-index__details" data-role="index-details">
      {fields.map(([label, value]) => (
        <div key={label} className="print-index__detail">
          <span className="print-index__detail-label">{label}</span> <span className="print-index__detail-value">{value || '—'}</span>
        </div>
      ))}
    </div>
  );
}

export function IndexPageView({ sectionTitle, entries, showTitleBlockDetails = false, ownPage = 1, totalPages, page = A3L }: { sectionTitle: string; entries: ReadonlyArray<IndexEntry>; showTitleBlockDetails?: boolean; ownPage?: number; totalPages: number; page?: PageFormat }) {
  const titleBlock = useProjectOptional()?.titleBlock ?? null;
  if (indexVariantOf(titleBlock) === 'tabular') {
    const area = tabularIndexArea(page);
    const geometry = sheetGeometry({ paper: page.paper, orientation: page.orientation, cartiglioVariant: 'strip' });
    const revision = (titleBlock?.revision ?? '').trim() || 'REV 00';
    return (
      <PrintSheetView title={indexHeading(sectionTitle)} zoneLabel={translate('Indice')} pageInfo={{ current: ownPage, total: totalPages }} geometry={geometry} orientation={page.orientation}>
        <div style={{ position: 'absolute', left: mm(area.x1 - geometry.frame.x1), top: mm(area.y1 - geometry.frame.y1) }}>
          <MmItemsView items={tabularIndexTemplate({ width: rectWidth(area), height: rectHeight(area), title: translate('Indice'), entries, revision })} width={rectWidth(area)} height={rectHeight(area)} />
        </div>
      </PrintSheetView>
    );
  }
  const { pageWidth, pageHeight } = pageSize(page.paper, page.orientation);
  const columns = standardIndexColumns(entries.length);
  const perColumn = Math.ceil(entries.length / columns);
  return (
    <div className="print-a3-sheet print-index" data-role="index-page" style={{ width: mm(pageWidth), height: mm(pageHeight), padding: `${mm(cssMm(16))} ${mm(cssMm(20))}` }}>
      <div className="print-index__heading">{indexHeading(sectionTitle).toUpperCase()}</div>
      {showTitleBlockDetails && <IndexTitleBlockDetails titleBlock={titleBlock} />}
      <div className="print-index__columns" style={{ gridTemplateColumns: `repeat(${columns}, 1fr)`, gridTemplateRows: `repeat(${perColumn}, ${mm(STANDARD_ROW_PITCH)})` }}>
        {entries.map((entry) => (
          <div key={`${entry.page}-${entry.label}`} className="print-index__entry">
            <span className="print-index__page">{translate('Pag')} {entry.page}</span> {entry.label}
          </div>
        ))}
      </div>
      <div className="print-index__own-page">{translate('Pag {0} di {1}', [ownPage, totalPages])}</div>
    </div>
  );
}
