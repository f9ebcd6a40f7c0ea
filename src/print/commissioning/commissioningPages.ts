// The printed commissioning status: the counts of the cable work statuses and every device of the
// project with its category, zone and commissioning status, 36 rows a page; the first page carries
// the summary. Prints cover the whole project, whatever zone the view shows.
import { translate, translatePlural } from '../../i18n';
import { COMMISSIONING_STATUS_OPTIONS } from '../../project/cables/statuses';
import type { Device, TitleBlock } from '../../project/records';
import type { CableStatusCounts } from '../../components/Commissioning/view/cableStatusCounts';
import type { CoverLogos } from '../coverIndex/coverLogos';
import type { PrintPageDescriptor } from '../descriptors';
import { drawText, type Rgb } from '../pdf/pdfDoc';
import { drawPdfTable, drawPdfTableHeader } from '../pdf/table';
import type { ReactNode } from 'react';

export const ROWS_PER_PAGE = 36;
export const COMMISSIONING_TITLE = 'Commissioning';
const LEFT = 10;
const RIGHT = 410;
const TOP = 18;
const VALUES_X = 32;
const SUMMARY_PT = 6.4;
const COUNT_COLOR: Rgb = [100, 116, 139];
const TITLE_COLOR: Rgb = [51, 65, 85];
const VALUE_COLOR: Rgb = [71, 85, 105];
const GAP = '   ';

export interface CommissioningPrintRow {
  id: string;
  label: string;
  category: string;
  zone: string;
  commissioningStatus: string;
}

/** The printed status word; a value outside the list prints as empty. */
export function printedStatusLabel(status: unknown): string {
  const value = typeof status === 'string' ? status : '';
  return COMMISSIONING_STATUS_OPTIONS.find((o) => o.value === value)?.label ?? '';
}

export function commissioningPrintRows(devices: ReadonlyArray<Device>, categoryOf: (device: Device) => string): CommissioningPrintRow[] {
  return devices.map((d) => ({
    id: d.id,
    label: typeof d.label === 'string' ? d.label : '',
    category: categoryOf(d),
    zone: typeof d.zone === 'string' ? d.zone.trim() : '',
    commissioningStatus: printedStatusLabel(d.commissioningStatus),
  }));
}

export function pageSlices<T>(rows: ReadonlyArray<T>): T[][] {
  const pages: T[][] = [];
  for (let i = 0; i < rows.length; i += ROWS_PER_PAGE) pages.push(rows.slice(i, i + ROWS_PER_PAGE));
  return pages;
}

export const commissioningSubtitle = (titleBlock: Partial<TitleBlock> | null | undefined): string =>
  [titleBlock?.projectName, titleBlock?.client].map((s) => (typeof s === 'string' ? s.trim() : '')).filter(Boolean).join(' — ');

export const PRINT_COLUMNS = [
  { key: 'label', label: () => translate('Dispositivo'), width: 34 },
  { key: 'category', label: () => translate('Categoria'), width: 22 },
  { key: 'zone', label: () => translate('Zona'), width: 22 },
  { key: 'commissioningStatus', label: () => translate('Stato commissioning'), width: 22 },
] as const;

export const summaryCountLine = (devices: number, cables: number): string =>
  `${translatePlural(devices, '{n} dispositivo', '{n} dispositivi')} · ${translatePlural(cables, '{n} cavo', '{n} cavi')}`;

export interface SummaryLine {
  title: string;
  entries: Array<{ label: string; count: number }>;
  total: number;
  installed?: number;
}

export function summaryLines(counts: CableStatusCounts): SummaryLine[] {
  const entries = (list: ReadonlyArray<{ label: string; count: number }>) => list.map(({ label, count }) => ({ label, count }));
  return [
    { title: translate('Stato posa'), entries: entries(counts.install), total: counts.total, installed: counts.installed },
    { title: translate('Terminazione'), entries: entries(counts.termination), total: counts.total },
    { title: 'Test', entries: entries(counts.test), total: counts.total },
  ];
}

/** One summary line's values as the PDF writes them: "label (count)" three spaces apart. */
export function summaryValuesText(line: SummaryLine): string {
  const parts = line.entries.map((e) => `${e.label} (${e.count})`);
  parts.push(`${translate('Totale')} (${line.total})`);
  if (line.installed !== undefined) parts.push(`${translate('Installati')} (${line.installed})`);
  return parts.join(GAP);
}

export interface CommissioningPagesInput {
  rows: ReadonlyArray<CommissioningPrintRow>;
  counts: CableStatusCounts;
  titleBlock: Partial<TitleBlock> | null | undefined;
  logos: CoverLogos;
  /** The on-screen sheet of one page, for the browser's print. */
  renderPage?: (page: number) => ReactNode;
}

export function commissioningPages({ rows, counts, titleBlock, logos, renderPage }: CommissioningPagesInput): PrintPageDescriptor[] {
  const pages = pageSlices(rows);
  const subtitle = commissioningSubtitle(titleBlock);
  const columns = PRINT_COLUMNS.map((c) => ({ key: c.key, label: c.label(), width: c.width }));
  const lines = summaryLines(counts);
  return pages.map((page, i) => ({
    id: `commissioning-page-${i}`,
    kind: 'table',
    key: String(i),
    paper: 'A3',
    orientation: 'landscape',
    pdfMode: 'vector',
    render: renderPage ? () => renderPage(i) : undefined,
    drawVector: (pdf) => {
      drawPdfTableHeader(pdf, { title: COMMISSIONING_TITLE, subtitle, pageInfo: { current: i + 1, total: pages.length }, ...logos });
      let y = TOP;
      if (i === 0) {
        drawText(pdf, summaryCountLine(rows.length, counts.total), LEFT, y, { sizePt: SUMMARY_PT, color: COUNT_COLOR });
        y += 4;
        for (const line of lines) {
          drawText(pdf, line.title.toUpperCase(), LEFT, y, { sizePt: SUMMARY_PT, bold: true, color: TITLE_COLOR });
          drawText(pdf, summaryValuesText(line), VALUES_X, y, { sizePt: SUMMARY_PT, color: VALUE_COLOR });
          y += 4;
        }
        y += 1;
      }
      drawPdfTable(pdf, { startY: y, marginX1: LEFT, marginX2: RIGHT, columns, rows: page.map((row) => ({ cells: Object.fromEntries(columns.map((c) => [c.key, row[c.key] || '—'])) })) });
    },
  }));
}
