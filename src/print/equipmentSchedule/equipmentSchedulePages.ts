// The printed Equipment Schedule: every row of the project in build order, the default columns,
// 40 rows a page under the table header; the first page carries the count line. Screen search,
// filters and column choices do not apply to prints.
import { translatePlural } from '../../i18n';
import { deviceTableColumns, DEFAULT_VISIBLE_COLUMNS, equipmentCellText, type EquipmentScheduleRow } from '../../project/equipmentSchedule';
import type { TitleBlock } from '../../project/records';
import type { PrintPageDescriptor } from '../descriptors';
import { drawText } from '../pdf/pdfDoc';
import { drawPdfTable, drawPdfTableHeader } from '../pdf/table';
import type { CoverLogos } from '../coverIndex/coverLogos';

export const ROWS_PER_PAGE = 40;
export const EQUIPMENT_SCHEDULE_TITLE = 'Equipment Schedule';
const DEFAULT_WIDTH = 120;
const TABLE_LEFT = 10;
const TABLE_RIGHT = 410;
const TABLE_TOP = 18;
const COUNT_COLOR: [number, number, number] = [100, 116, 139];

/** The printed columns with their widths as percentages of the table. */
export function printedColumns() {
  const columns = deviceTableColumns.filter((c) => DEFAULT_VISIBLE_COLUMNS.has(c.key));
  const total = columns.reduce((sum, c) => sum + (c.width || DEFAULT_WIDTH), 0);
  return columns.map((c) => ({ key: c.key, label: c.label, share: ((c.width || DEFAULT_WIDTH) / total) * 100 }));
}

export function equipmentPageSlices<T>(rows: ReadonlyArray<T>): T[][] {
  const pages: T[][] = [];
  for (let i = 0; i < rows.length; i += ROWS_PER_PAGE) pages.push(rows.slice(i, i + ROWS_PER_PAGE));
  return pages;
}

export const equipmentCountLine = (rows: number, page: number, pages: number): string => translatePlural(rows, '{n} voce · pag. {0}/{1}', '{n} voci · pag. {0}/{1}', [page, pages]);

export const equipmentSubtitle = (titleBlock: Partial<TitleBlock> | null | undefined): string =>
  [titleBlock?.projectName, titleBlock?.client].map((s) => (typeof s === 'string' ? s.trim() : '')).filter(Boolean).join(' — ');

export interface EquipmentPagesInput {
  rows: ReadonlyArray<EquipmentScheduleRow>;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logos: CoverLogos;
  /** Translates a column label; the PDF keeps the labels of the interface language. */
  label: (text: string) => string;
}

export function equipmentSchedulePages({ rows, titleBlock, logos, label }: EquipmentPagesInput): PrintPageDescriptor[] {
  const pages = equipmentPageSlices(rows);
  const subtitle = equipmentSubtitle(titleBlock);
  const columns = printedColumns().map((c) => ({ key: c.key, label: label(c.label), width: c.share }));
  return pages.map((page, i) => ({
    id: `equipmentSchedule-page-${i}`,
    kind: 'table',
    key: String(i),
    paper: 'A3',
    orientation: 'landscape',
    pdfMode: 'vector',
    drawVector: (pdf) => {
      drawPdfTableHeader(pdf, { title: EQUIPMENT_SCHEDULE_TITLE, subtitle, pageInfo: { current: i + 1, total: pages.length }, ...logos });
      let top = TABLE_TOP;
      if (i === 0) {
        drawText(pdf, equipmentCountLine(rows.length, 1, pages.length), TABLE_LEFT, TABLE_TOP, { sizePt: 6.4, color: COUNT_COLOR });
        top += 4;
      }
      drawPdfTable(pdf, { startY: top, marginX1: TABLE_LEFT, marginX2: TABLE_RIGHT, columns, rows: page.map((row) => ({ cells: Object.fromEntries(columns.map((c) => [c.key, equipmentCellText(row, c.key)])) })) });
    },
  }));
}
