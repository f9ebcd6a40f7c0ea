// The printed Cable Schedule: the rows sorted and grouped as on screen, in pages of 48 items, each
// page a vector table under the schedule's header; with more than one page a cover and an index
// (one entry per page, named by the destination zones of its rows) lead.
import type { TitleBlock } from '../../project/records';
import { NO_ZONE } from '../../project/zones';
import type { SchedulePrintRequest } from '../../components/CableList/ExportDialog';
import { cableCellText, isNumberColumn, type CableColumn } from '../../components/CableList/cableColumns';
import type { CableScheduleRow } from '../../components/CableList/cableRows';
import { rowRuleStyle, type RowRule } from '../../components/CableList/rowRules';
import { DEFAULT_DOCUMENT_TYPE } from '../../components/CableList/scheduleExports';
import { paginateItems, scheduleItems, type ScheduleItem } from '../../components/CableList/scheduleOrder';
import type { PrintPageDescriptor } from '../descriptors';
import { drawPdfTable, drawPdfTableHeader, type PdfTableRow } from '../pdf/table';
import { SLATE_500, drawText } from '../pdf/pdfDoc';
import { coverAndIndexPages } from '../coverIndex/assembleCoverAndIndex';
import type { CoverLogos } from '../coverIndex/coverLogos';

const DEFAULT_COLUMN_WIDTH = 120;
const GROUP_FILL = '#e2e8f0';
const GROUP_INK = '#334155';
const TABLE_LEFT = 10;
const TABLE_RIGHT = 410;
const COUNT_LINE_Y = 18;

type PageItem = ScheduleItem | { kind: 'continued'; group: string };

/** Each page's items; a page that continues a group opens with that group marked as continued. */
export function scheduleTablePages(items: ReadonlyArray<ScheduleItem>): PageItem[][] {
  let group: string | null = null;
  return paginateItems(items).map((page) => {
    const continued = page[0]?.kind === 'row' && group !== null ? group : null;
    for (const item of page) if (item.kind === 'header') group = item.label;
    return continued === null ? page : [{ kind: 'continued', group: continued }, ...page];
  });
}

/** The distinct destination zones of a page's rows, for its index entry. */
export function pageZones(page: ReadonlyArray<PageItem>): string {
  const zones: string[] = [];
  for (const item of page) {
    if (item.kind !== 'row') continue;
    const zone = item.row.toZoneLabel || NO_ZONE;
    if (!zones.includes(zone)) zones.push(zone);
  }
  return zones.join(', ');
}

/** The first page's line, always in Italian words on the vector page. */
function countLine(rows: number, columns: number, page: number, pages: number): string {
  const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;
  return `${plural(rows, 'cavo', 'cavi')} · ${plural(columns, 'campo', 'campi')} · pag. ${page}/${pages}`;
}

function tableRow(item: PageItem, columns: ReadonlyArray<CableColumn>, rules: ReadonlyArray<RowRule>): PdfTableRow {
  const first = columns[0]?.key ?? '';
  if (item.kind === 'continued') return { cells: { [first]: `${item.group} (continua)` }, fill: GROUP_FILL, color: GROUP_INK, bold: true, span: columns.length };
  if (item.kind === 'header') return { cells: { [first]: item.count === null ? item.label : `${item.label} (${item.count})` }, fill: GROUP_FILL, color: GROUP_INK, bold: true, span: columns.length };
  const cells = Object.fromEntries(columns.map((c) => [c.key, cableCellText(item.row, c)]));
  const style = rowRuleStyle(rules, item.row);
  if (!style) return { cells };
  return { cells, fill: style.effect === 'fill' ? style.color : null, color: style.effect === 'text' ? style.color : null, underline: style.effect === 'underline' ? style.color : null };
}

export interface CableSchedulePagesInput {
  request: SchedulePrintRequest;
  titleBlock: Partial<TitleBlock> | null | undefined;
  rules: ReadonlyArray<RowRule>;
  logos: CoverLogos;
}

export function cableSchedulePages({ request, titleBlock, rules, logos }: CableSchedulePagesInput): PrintPageDescriptor[] {
  const rows: ReadonlyArray<CableScheduleRow> = request.rows;
  const items = scheduleItems(rows, request.groupBy, request.sortKey ?? undefined, request.sortDir);
  const pages = scheduleTablePages(items);
  if (pages.length === 0) return [];
  const documentType = request.documentType.trim() || DEFAULT_DOCUMENT_TYPE;
  const subtitle = [titleBlock?.projectName, titleBlock?.client].map((s) => (s ?? '').trim()).filter(Boolean).join(' — ');
  const totalShare = request.columns.reduce((sum, c) => sum + (c.width > 0 ? c.width : DEFAULT_COLUMN_WIDTH), 0);
  const columns = request.columns.map((c) => ({ key: c.key, label: c.label, width: ((c.width > 0 ? c.width : DEFAULT_COLUMN_WIDTH) / totalShare) * 100, align: isNumberColumn(c) ? ('right' as const) : ('left' as const) }));

  const leading =
    pages.length > 1
      ? coverAndIndexPages({ labels: pages.map(pageZones), idPrefix: 'cableList', sectionTitle: documentType, titleBlock, ...logos, page: { paper: 'A3', orientation: 'landscape' } })
      : { descriptors: [], leading: 0, pageTotal: pages.length };
  const tables = pages.map((page, n): PrintPageDescriptor => ({
    id: `cableList-page-${n + 1}`,
    kind: 'table',
    key: `page-${n + 1}`,
    paper: 'A3',
    orientation: 'landscape',
    drawVector: (pdf) => {
      const pageInfo = { current: leading.leading + n + 1, total: leading.pageTotal };
      drawPdfTableHeader(pdf, { title: documentType, subtitle, pageInfo, ...logos });
      let top = COUNT_LINE_Y;
      if (n === 0) {
        drawText(pdf, countLine(rows.length, columns.length, 1, pages.length), TABLE_LEFT, COUNT_LINE_Y, { sizePt: 6.4, color: SLATE_500 });
        top += 4;
      }
      drawPdfTable(pdf, { startY: top, marginX1: TABLE_LEFT, marginX2: TABLE_RIGHT, columns, rows: page.map((item) => tableRow(item, request.columns, rules)), fontSize: 6 });
    },
  }));
  return [...leading.descriptors, ...tables];
}

