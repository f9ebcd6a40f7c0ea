// The Cable Schedule as files: CSV of the rows as the table shows them, the zone cable list of the
// schematic's export menu, and a styled XLSX workbook.

import type { Borders, Fill, Style, Workbook, Worksheet } from 'exceljs';
import { getPortTypes } from '../../library/portTypes';
import type { PhysicalCableType, Rack } from '../../project/catalogue/stores';
import type { Connection, Device } from '../../project/records';
import { visibleConnections, type FloorRecord, type ZoneFilter, type ZoneRecord } from '../../project/zones';
import { csvText, verbatim, type CsvField } from '../../utils/csv';
import { buildCableRows, type CableScheduleRow } from './cableRows';
import { cableCellText, isNumberColumn, zoneCsvColumns, type CableColumn } from './cableColumns';
import { rowRuleStyle, type RowRule } from './rowRules';
import { DEFAULT_SORT_KEY, scheduleItems, type GroupBy, type SortDir } from './scheduleOrder';

export const XLSX_MEDIA_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
export const DEFAULT_DOCUMENT_TYPE = 'Cable Schedule';

/** The base of an export's file name: the name (else "listato-cavi"), white space as "-", lower case. */
export function exportFileBase(name: string | null | undefined): string {
  const text = (name ?? '').trim() || 'listato-cavi';
  return text.replace(/\s+/g, '-').toLowerCase();
}

// ---- CSV ----

export function cableScheduleCsv(
  rows: ReadonlyArray<CableScheduleRow>,
  columns: ReadonlyArray<CableColumn>,
  groupBy: GroupBy = 'none',
  key: string = DEFAULT_SORT_KEY,
  dir: SortDir = 'asc',
): string {
  const lines: CsvField[][] = [columns.map((c) => c.label)];
  for (const item of scheduleItems(rows, groupBy, key, dir)) {
    if (item.kind === 'header') lines.push([verbatim(`— ${item.label} —`)]);
    else lines.push(columns.map((c) => (isNumberColumn(c) ? verbatim(cableCellText(item.row, c)) : cableCellText(item.row, c))));
  }
  return csvText(lines);
}

/** The cables drawn on the schematic under the zone filter (spares never are), ungrouped, by number. */
export function zoneCableScheduleCsv(
  devices: ReadonlyArray<Device>,
  connections: ReadonlyArray<Connection>,
  zoneFilter: ZoneFilter,
  zonesCatalog: ReadonlyArray<ZoneRecord>,
  racks: ReadonlyArray<Rack>,
  floorsCatalog: ReadonlyArray<FloorRecord>,
  physicalCableTypes: ReadonlyArray<PhysicalCableType>,
): string {
  const shown = visibleConnections(devices, connections, zoneFilter).filter((c) => c.spare !== true);
  const rows = buildCableRows(devices, shown, getPortTypes(), racks, zonesCatalog, floorsCatalog, physicalCableTypes);
  return cableScheduleCsv(rows, zoneCsvColumns(), 'none', DEFAULT_SORT_KEY, 'asc');
}

// ---- XLSX ----

export interface XlsxHeader {
  documentType?: string | null;
  projectName?: string | null;
  client?: string | null;
  logoDataUrl?: string | null;
}

/** "FF" followed by the colour's hex digits in upper case. */
export const argbColor = (hex: string): string => `FF${hex.replace(/^#/, '').toUpperCase()}`;

const LOGO = /^data:image\/(png|jpe?g);base64,(.+)$/i;

function logoImage(dataUrl: string | null | undefined): { base64: string; extension: 'png' | 'jpeg' } | null {
  const match = typeof dataUrl === 'string' ? LOGO.exec(dataUrl.trim()) : null;
  if (!match) return null;
  return { base64: match[2], extension: match[1].toLowerCase() === 'png' ? 'png' : 'jpeg' };
}

const solid = (argb: string): Fill => ({ type: 'pattern', pattern: 'solid', fgColor: { argb } });
const thinBorders = (): Partial<Borders> => {
  const side = { style: 'thin' as const, color: { argb: 'FFCBD5E1' } };
  return { top: side, left: side, bottom: side, right: side };
};
const WRAPPED = new Set(['notes', 'route']);

/**
 * The styles of data cells, one shared object per distinct look: the workbook writer recognises a
 * style object it has seen, so thousands of cells cost a handful of style records.
 */
function dataStyles() {
  const cache = new Map<string, Partial<Style>>();
  return {
    data(numeric: boolean, wrap: boolean, banded: boolean, rule: { color: string; effect: string } | null): Partial<Style> {
      const key = `${numeric}|${wrap}|${banded}|${rule ? `${rule.effect}|${rule.color}` : ''}`;
      let style = cache.get(key);
      if (style) return style;
      style = { alignment: { horizontal: numeric ? 'right' : 'left', wrapText: wrap }, border: thinBorders() };
      if (banded) style.fill = solid('FFF1F5F9');
      if (rule?.effect === 'fill') style.fill = solid(argbColor(rule.color));
      else if (rule?.effect === 'underline') style.border = { ...thinBorders(), bottom: { style: 'medium', color: { argb: argbColor(rule.color) } } };
      else if (rule?.effect === 'text') style.font = { color: { argb: argbColor(rule.color) } };
      cache.set(key, style);
      return style;
    },
  };
}

async function newWorkbook(): Promise<Workbook> {
  const module = (await import('exceljs')) as unknown as { default?: { Workbook: new () => Workbook }; Workbook?: new () => Workbook };
  const Ctor = module.Workbook ?? module.default!.Workbook;
  return new Ctor();
}

function writeTitle(sheet: Worksheet, column: string, header: XlsxHeader): void {
  const title = sheet.getCell(`${column}1`);
  title.value = header.documentType?.trim() || DEFAULT_DOCUMENT_TYPE;
  title.font = { bold: true, size: 16, color: { argb: 'FF0F172A' } };
  const subtitle = sheet.getCell(`${column}2`);
  subtitle.value = [header.projectName, header.client].filter((t): t is string => typeof t === 'string' && t.trim() !== '').join(' — ');
  subtitle.font = { italic: true, size: 11, color: { argb: 'FF64748B' } };
  sheet.getRow(1).height = 22;
  sheet.getRow(3).height = 6;
}

export async function cableScheduleXlsx(
  rows: ReadonlyArray<CableScheduleRow>,
  columns: ReadonlyArray<CableColumn>,
  header: XlsxHeader,
  rules: ReadonlyArray<RowRule>,
  groupBy: GroupBy = 'none',
  key: string = DEFAULT_SORT_KEY,
  dir: SortDir = 'asc',
): Promise<Uint8Array> {
  const workbook = await newWorkbook();
  workbook.creator = 'Quorl';
  workbook.created = new Date();
  const sheet = workbook.addWorksheet('Cable Schedule', { views: [{ state: 'frozen', ySplit: 4 }] });

  const logo = logoImage(header.logoDataUrl);
  if (logo) {
    const id = workbook.addImage(logo);
    sheet.addImage(id, { tl: { col: 0, row: 0 }, ext: { width: 120, height: 48 } });
  }
  writeTitle(sheet, logo ? 'C' : 'A', header);

  const count = columns.length;
  const labels = sheet.getRow(4);
  labels.height = 20;
  columns.forEach((c, i) => {
    const cell = labels.getCell(i + 1);
    cell.value = c.label;
    cell.font = { bold: true, size: 10, color: { argb: 'FFFFFFFF' } };
    cell.fill = solid('FF1D4ED8');
    cell.alignment = { vertical: 'middle', horizontal: 'left' };
    cell.border = thinBorders();
  });

  const widths = columns.map((c) => c.label.length);
  const styles = dataStyles();
  let rowNumber = 5;
  let dataIndex = 0;
  for (const item of scheduleItems(rows, groupBy, key, dir)) {
    const sheetRow = sheet.getRow(rowNumber);
    if (item.kind === 'header') {
      sheetRow.getCell(1).value = item.label;
      sheetRow.getCell(1).font = { bold: true, size: 10, color: { argb: 'FF0F172A' } };
      for (let i = 1; i <= count; i += 1) sheetRow.getCell(i).fill = solid('FFCBD5E1');
      if (count > 1) sheet.mergeCells(rowNumber, 1, rowNumber, count);
    } else {
      dataIndex += 1;
      const rule = rowRuleStyle(rules, item.row);
      columns.forEach((c, i) => {
        const text = cableCellText(item.row, c);
        widths[i] = Math.max(widths[i], text.length);
        const cell = sheetRow.getCell(i + 1);
        const numeric = isNumberColumn(c) && text !== '';
        cell.value = numeric ? Number(text) : text;
        cell.style = styles.data(numeric, WRAPPED.has(c.key), dataIndex % 2 === 0, rule);
      });
    }
    rowNumber += 1;
  }

  if (count > 0) sheet.autoFilter = { from: { row: 4, column: 1 }, to: { row: 4, column: count } };
  widths.forEach((w, i) => {
    sheet.getColumn(i + 1).width = Math.min(60, Math.max(10, w + 3));
  });
  const buffer = await workbook.xlsx.writeBuffer();
  return new Uint8Array(buffer as ArrayBuffer);
}

export const xlsxBlob = (bytes: Uint8Array): Blob => new Blob([bytes as BlobPart], { type: XLSX_MEDIA_TYPE });

