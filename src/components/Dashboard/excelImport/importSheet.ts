// The form both spreadsheet layouts are read into before planning: zone rows and device items.
import type { Workbook, Worksheet } from 'exceljs';
import { translate } from '../../../i18n';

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
  /** The zone row the item belongs to: its name and its floor. */
  zoneName: string;
  zoneFloor: string;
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

/** Calls `visit` for each non-empty row from `firstRow` on, in order. */
export function eachDataRow(sheet: Worksheet, firstRow: number, visit: (row: import('exceljs').Row) => void): void {
  sheet.eachRow({ includeEmpty: false }, (row, rowNumber) => {
    if (rowNumber >= firstRow) visit(row);
  });
}
