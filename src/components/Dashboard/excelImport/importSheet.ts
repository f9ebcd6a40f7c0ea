// The form both spreadsheet layouts are read into before planning: zone rows and device items.
import type { Workbook, Worksheet } from 'exceljs';
import { translate } from '../../../i18n';
import type { RowValues } from './excelCells';

export interface ImportZoneRow {
  name: string;
  floor: string;
  code: string;
}

export interface ImportItem {
  productCode: string;
  uniqueCode: string;
  description: string;
  brand: string;
  zoneName: string;
  /**
   * The zone row the item belongs to, null when it has no zone. Items follow their own row, so two
   * zones of one name (on two floors, or two areas of an offer) keep their devices apart.
   */
  zone: ImportZoneRow | null;
}

export interface ImportSheet {
  zones: ImportZoneRow[];
  items: ImportItem[];
}

/**
 * A zone is its name and its floor together: ("A", "B C") and ("A B", "C") are two zones, which a
 * key made by joining the two texts with a blank would merge. The name's length in front tells
 * where the name ends, whatever the texts hold.
 */
export const zoneKey = (name: string, floor: string | null | undefined): string => `${name.length}:${name}${floor ?? ''}`;

export function requireSheet(workbook: Workbook, name: string): Worksheet {
  const sheet = workbook.getWorksheet(name);
  if (!sheet) throw new Error(translate('Il file non contiene un foglio {0}.', [`"${name}"`]));
  return sheet;
}

/**
 * Calls `visit` with the values of each non-empty row from `firstRow` on, in order. The values are
 * read in one pass: asking a row for a cell it lacks would create that cell and its column.
 */
export function eachDataRow(sheet: Worksheet, firstRow: number, visit: (row: RowValues) => void): void {
  sheet.eachRow({ includeEmpty: false }, (row, rowNumber) => {
    if (rowNumber >= firstRow) visit(row.values as RowValues);
  });
}
