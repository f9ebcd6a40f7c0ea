// Test workbooks built in memory and passed through the file format, so readers see the value
// shapes a saved file gives them.
import ExcelJS from 'exceljs';
import type { CellValue, Workbook } from 'exceljs';

export type SheetRows = ReadonlyArray<ReadonlyArray<CellValue>>;

export function workbookOf(sheets: Readonly<Record<string, SheetRows>>): Workbook {
  const workbook = new ExcelJS.Workbook();
  for (const [name, rows] of Object.entries(sheets)) {
    const sheet = workbook.addWorksheet(name);
    rows.forEach((row, r) => row.forEach((value, c) => {
      if (value !== null && value !== undefined) sheet.getCell(r + 1, c + 1).value = value;
    }));
  }
  return workbook;
}

export async function roundTrip(workbook: Workbook): Promise<Workbook> {
  const bytes = await workbook.xlsx.writeBuffer();
  const read = new ExcelJS.Workbook();
  await read.xlsx.load(bytes);
  return read;
}

export const savedWorkbook = (sheets: Readonly<Record<string, SheetRows>>): Promise<Workbook> => roundTrip(workbookOf(sheets));

export async function xlsxFile(sheets: Readonly<Record<string, SheetRows>>, name = 'Impianto.xlsx'): Promise<File> {
  const bytes = await workbookOf(sheets).xlsx.writeBuffer();
  return new File([bytes as ArrayBuffer], name);
}

/** A standard sheet: the header row, then one row per device (code, zone, floor, zone code, unique code, description, brand). */
export const standardRows = (...rows: ReadonlyArray<ReadonlyArray<string>>): SheetRows => [
  ['Codice prodotto', 'Zona', 'Piano', 'Codice zona', 'Codice univoco', 'Descrizione', 'Marca'],
  ...rows,
];
