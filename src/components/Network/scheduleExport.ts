// The Network Schedule as files: a CSV and a styled XLSX of the groups as the page shows them.
// exceljs is loaded on the first workbook, so the page opens without it.
import type { Workbook } from 'exceljs';
import { translate } from '../../i18n';
import { csvText, verbatim, type CsvField } from '../../utils/csv';
import { NETWORK_SCHEDULE_COLUMNS, scheduleCellText, type ScheduleGroup } from './scheduleRows';

export const XLSX_MEDIA_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';
export const NETWORK_SCHEDULE_SHEET = 'Network Schedule';
export const NETWORK_SCHEDULE_WIDTHS: readonly number[] = Object.freeze([22, 14, 16, 16, 14, 10, 19, 18, 12, 15, 15, 18, 18, 16, 18, 10]);

/** "Sala Regia 2" → "Sala-Regia-2_network-schedule.csv"; a project without name is "progetto". */
export function networkScheduleFileName(projectName: string | null | undefined, extension: 'csv' | 'xlsx'): string {
  const base = (projectName ?? '').trim() || 'progetto';
  return `${base.replace(/\s+/g, '-')}_network-schedule.${extension}`;
}

export function networkScheduleCsv(groups: ReadonlyArray<ScheduleGroup>): string {
  const lines: CsvField[][] = [NETWORK_SCHEDULE_COLUMNS.map((c) => c.label)];
  for (const group of groups) {
    if (group.label !== null) lines.push([verbatim(`— ${group.label} —`)]);
    for (const row of group.rows) lines.push(NETWORK_SCHEDULE_COLUMNS.map((c) => scheduleCellText(row, c.key)));
  }
  return csvText(lines);
}

let exceljs: Promise<new () => Workbook> | null = null;
function loadWorkbook(): Promise<new () => Workbook> {
  exceljs ??= import('exceljs').then((module) => {
    const loaded = module as unknown as { default?: { Workbook: new () => Workbook }; Workbook?: new () => Workbook };
    return loaded.Workbook ?? loaded.default!.Workbook;
  });
  return exceljs;
}

export async function networkScheduleXlsx(groups: ReadonlyArray<ScheduleGroup>, projectName: string): Promise<Uint8Array> {
  const Workbook = await loadWorkbook();
  const workbook = new Workbook();
  workbook.creator = 'Quorl';
  const sheet = workbook.addWorksheet(NETWORK_SCHEDULE_SHEET, { views: [{ state: 'frozen', ySplit: 3 }] });
  sheet.columns = NETWORK_SCHEDULE_WIDTHS.map((width) => ({ width }));
  const title = sheet.getCell('A1');
  title.value = translate('Network Schedule — {0}', [projectName]);
  title.font = { bold: true, size: 14 };
  const header = sheet.getRow(3);
  header.values = NETWORK_SCHEDULE_COLUMNS.map((c) => c.label);
  // One shared style object per look keeps the workbook's style table small on large plans.
  const headerFont = { bold: true, color: { argb: 'FFFFFFFF' } };
  const headerFill = { type: 'pattern' as const, pattern: 'solid' as const, fgColor: { argb: 'FF1D4ED8' } };
  header.eachCell((cell) => {
    cell.font = headerFont;
    cell.fill = headerFill;
  });
  const groupFont = { bold: true };
  const groupFill = { type: 'pattern' as const, pattern: 'solid' as const, fgColor: { argb: 'FFCBD5E1' } };
  for (const group of groups) {
    if (group.label !== null) {
      const row = sheet.addRow([group.label]);
      const cell = row.getCell(1);
      cell.font = groupFont;
      cell.fill = groupFill;
    }
    for (const entry of group.rows) sheet.addRow(NETWORK_SCHEDULE_COLUMNS.map((c) => scheduleCellText(entry, c.key)));
  }
  const buffer = await workbook.xlsx.writeBuffer();
  return new Uint8Array(buffer as ArrayBuffer);
}

export const xlsxBlob = (bytes: Uint8Array): Blob => new Blob([bytes as BlobPart], { type: XLSX_MEDIA_TYPE });
