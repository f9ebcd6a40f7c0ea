// The standard layout: one sheet "Dispositivi", one row per device, and the ready-made workbook
// that users download, fill and import.
import type { Workbook } from 'exceljs';
import { translate } from '../../../i18n';
import { rowText } from './excelCells';
import { loadExcelJs } from './excelJs';
import { eachDataRow, requireSheet, zoneKey, type ImportSheet, type ImportZoneRow } from './importSheet';

export const STANDARD_SHEET_NAME = 'Dispositivi';
export const XLSX_MEDIA_TYPE = 'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet';

/** The columns in sheet order, from 1. */
export const STANDARD_COLUMNS = ['Codice prodotto', 'Zona', 'Piano', 'Codice zona', 'Codice univoco', 'Descrizione', 'Marca'] as const;

const SAMPLE_ROWS: ReadonlyArray<ReadonlyArray<string>> = [
  ['SW-24P-POE', 'Sala Regia', 'Piano 1', 'SR', 'SALA-01-SW-01', 'Switch 24 porte PoE', 'Generic'],
  ['AP-100', 'Corridoio', 'Piano 1', 'COR', '', 'Access Point Wi-Fi', 'Ubiquiti'],
];

export function readStandardSheet(workbook: Workbook): ImportSheet {
  const sheet = requireSheet(workbook, STANDARD_SHEET_NAME);
  const result: ImportSheet = { zones: [], items: [] };
  const zoneRows = new Map<string, ImportZoneRow>();
  eachDataRow(sheet, 2, (row) => {
    const productCode = rowText(row, 1);
    if (productCode === '') return;
    const zone = rowText(row, 2);
    const floor = rowText(row, 3);
    let zoneRow: ImportZoneRow | null = null;
    if (zone !== '') {
      // The first row of a zone gives its code.
      const key = zoneKey(zone, floor);
      zoneRow = zoneRows.get(key) ?? null;
      if (!zoneRow) {
        zoneRow = { name: zone, floor, code: rowText(row, 4) };
        zoneRows.set(key, zoneRow);
        result.zones.push(zoneRow);
      }
    }
    result.items.push({ productCode, uniqueCode: rowText(row, 5), description: rowText(row, 6), brand: rowText(row, 7), zoneName: zone, zone: zoneRow });
  });
  return result;
}

/** The file name the template is saved under, in the interface language. */
export const standardTemplateFileName = (): string => translate('Modello import dispositivi.xlsx');

export async function buildStandardImportTemplate(): Promise<Blob> {
  const { Workbook } = await loadExcelJs();
  const workbook = new Workbook();
  const sheet = workbook.addWorksheet(STANDARD_SHEET_NAME);
  sheet.columns = STANDARD_COLUMNS.map((header) => ({ header, width: Math.max(14, header.length + 4) }));
  sheet.getRow(1).font = { bold: true };
  for (const sample of SAMPLE_ROWS) sheet.addRow([...sample]);
  const bytes = await workbook.xlsx.writeBuffer();
  return new Blob([bytes as ArrayBuffer], { type: XLSX_MEDIA_TYPE });
}
