// An index page as a PDF page: the standard list ("Pag" and the label, in up to three columns) or
// the tabular one inside a sheet with the strip title block.
import { translate } from '../../i18n';
import type { TitleBlock } from '../../project/records';
import { pageSize, rectHeight, rectWidth, sheetGeometry } from '../sheet/geometry';
import { drawMmItems } from '../pdf/drawMmItems';
import { drawPdfSheetFrame } from '../pdf/sheetFrame';
import { drawText, INK, mmToPt, SLATE_400, SLATE_500, setTextStyle, type PdfDoc } from '../pdf/pdfDoc';
import { cssMm, indexVariantOf, STANDARD_ROW_PITCH, standardIndexColumns, tabularIndexArea, type IndexEntry, type PageFormat } from './indexPages';
import { tabularIndexTemplate } from './tabularIndexTemplate';

const COLUMN_GAP = 12;

export interface IndexOptions {
  sectionTitle: string;
  entries: ReadonlyArray<IndexEntry>;
  ownPage?: number;
  totalPages?: number;
  page: PageFormat;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logoSrc?: string | null;
}

export const indexHeading = (sectionTitle: string) => translate('{0} — Indice', [sectionTitle]);

function drawStandardIndex(pdf: PdfDoc, { sectionTitle, entries, ownPage, totalPages, page }: Required<Pick<IndexOptions, 'ownPage' | 'totalPages'>> & IndexOptions): void {
  const { pageWidth, pageHeight } = pageSize(page.paper, page.orientation);
  const margin = cssMm(20);
  setTextStyle(pdf, { sizePt: mmToPt(6), bold: true, color: SLATE_500 });
  pdf.text(indexHeading(sectionTitle).toUpperCase(), margin, cssMm(16), { baseline: 'top', charSpace: 0.3 });

  const columns = standardIndexColumns(entries.length);
  const perColumn = Math.ceil(entries.length / columns);
  const columnWidth = (pageWidth - 2 * margin - (columns - 1) * COLUMN_GAP) / columns;
  setTextStyle(pdf, { sizePt: mmToPt(3.6), bold: true });
  const labelOffset = Math.max(14, pdf.getTextWidth(`${translate('Pag')} ${totalPages}`) + 2);
  const top = cssMm(16) + 14;
  entries.forEach((entry, i) => {
    const column = Math.floor(i / perColumn);
    const x = margin + column * (columnWidth + COLUMN_GAP);
    const y = top + (i % perColumn) * STANDARD_ROW_PITCH;
    drawText(pdf, `${translate('Pag')} ${entry.page}`, x, y, { sizePt: mmToPt(3.6), bold: true, color: SLATE_500, baseline: 'top' });
    drawText(pdf, entry.label, x + labelOffset, y, { sizePt: mmToPt(3.6), color: INK, baseline: 'top', maxWidth: columnWidth - labelOffset });
  });
  drawText(pdf, translate('Pag {0} di {1}', [ownPage, totalPages]), pageWidth - margin, pageHeight - cssMm(10), { sizePt: mmToPt(3), color: SLATE_400, align: 'right' });
}

function drawTabularIndex(pdf: PdfDoc, { sectionTitle, entries, ownPage, totalPages, page, titleBlock, logoSrc }: Required<Pick<IndexOptions, 'ownPage' | 'totalPages'>> & IndexOptions): void {
  const geometry = sheetGeometry({ paper: page.paper, orientation: page.orientation, cartiglioVariant: 'strip' });
  drawPdfSheetFrame(pdf, { geometry, title: indexHeading(sectionTitle), titleBlock, zoneLabel: translate('Indice'), logoSrc, pageInfo: { current: ownPage, total: totalPages } });
  const area = tabularIndexArea(page);
  const revision = (titleBlock?.revision ?? '').trim() || 'REV 00';
  drawMmItems(pdf, tabularIndexTemplate({ width: rectWidth(area), height: rectHeight(area), title: translate('Indice'), entries, revision }), { ox: area.x1, oy: area.y1 });
}

export function drawPdfIndexPage(pdf: PdfDoc, options: IndexOptions): void {
  const full = { ...options, ownPage: options.ownPage ?? 1, totalPages: options.totalPages ?? options.entries.length + 1 };
  if (indexVariantOf(options.titleBlock) === 'tabular') drawTabularIndex(pdf, full);
  else drawStandardIndex(pdf, full);
}
