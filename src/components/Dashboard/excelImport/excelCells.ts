// The text of one spreadsheet cell, whatever shape the reader gives its value. Both layouts read
// every cell through here, so a formula, a link or styled text reads like the text a user sees.
import type { CellValue } from 'exceljs';

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;

export function excelCellText(value: CellValue | unknown): string {
  if (value === null || value === undefined) return '';
  if (!isObject(value)) return String(value).trim();
  if (Array.isArray(value.richText)) {
    // Styled runs keep their spacing: a run may end or begin with the blank between two words.
    return value.richText.map((run) => (isObject(run) && typeof run.text === 'string' ? run.text : '')).join('');
  }
  if ('formula' in value || 'sharedFormula' in value) return excelCellText(value.result).trim();
  if ('hyperlink' in value) return excelCellText(value.text).trim();
  // Errors, dates and anything unknown carry no text a device list can use.
  return '';
}

/** A row's values by column number, from 1, as the reader lists them. */
export type RowValues = ReadonlyArray<CellValue | undefined>;

/** The text of column `column` (from 1) of a row. */
export const rowText = (row: RowValues, column: number): string => excelCellText(row[column]);
