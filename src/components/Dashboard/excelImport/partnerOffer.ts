// The partner's offer workbook: the sheet "Dettaglio aree" lists areas, each followed by its items,
// and the optional sheet "listino" completes the product codes that no library knows yet.
import type { Workbook } from 'exceljs';
import { rowText } from './excelCells';
import { eachDataRow, requireSheet, type ImportSheet, type ImportZoneRow } from './importSheet';

export const OFFER_SHEET_NAME = 'Dettaglio aree';
export const PRICE_LIST_SHEET_NAME = 'listino';

const OFFER = { code: 1, deck: 2, room: 3, itemId: 7, description: 8, brand: 9 } as const;
const PRICE = { code: 1, nameIta: 2, descrizioneIta: 4, categoria: 6, dimensioni: 10, brand: 17, btu: 21, consumo: 22 } as const;

export interface PriceRow {
  nameIta: string;
  descrizioneIta: string;
  categoria: string;
  dimensioni: string;
  brand: string;
  btu: string;
  consumo: string;
}

/** Price rows by lower-case product code. */
export type PriceList = ReadonlyMap<string, PriceRow>;

export function readBrelvonOffer(workbook: Workbook): ImportSheet {
  const sheet = requireSheet(workbook, OFFER_SHEET_NAME);
  const result: ImportSheet = { zones: [], items: [] };
  let area: ImportZoneRow | null = null;
  eachDataRow(sheet, 3, (row) => {
    const code = rowText(row, OFFER.code);
    const description = rowText(row, OFFER.description);
    if (code === '') {
      if (description === '') return;
      area = { name: description, floor: rowText(row, OFFER.deck), code: rowText(row, OFFER.room) };
      result.zones.push(area);
      return;
    }
    // Items above the first area belong to no zone of the offer.
    if (!area) return;
    result.items.push({
      productCode: code,
      uniqueCode: rowText(row, OFFER.itemId),
      description,
      brand: rowText(row, OFFER.brand),
      zoneName: area.name,
      zone: area,
    });
  });
  return result;
}

/** The price list when the workbook has one; a later row of the same code replaces an earlier one. */
export function readBrelvonPriceList(workbook: Workbook): Map<string, PriceRow> {
  const prices = new Map<string, PriceRow>();
  const sheet = workbook.getWorksheet(PRICE_LIST_SHEET_NAME);
  if (!sheet) return prices;
  eachDataRow(sheet, 2, (row) => {
    const code = rowText(row, PRICE.code);
    if (code === '') return;
    prices.set(code.toLowerCase(), {
      nameIta: rowText(row, PRICE.nameIta),
      descrizioneIta: rowText(row, PRICE.descrizioneIta),
      categoria: rowText(row, PRICE.categoria),
      dimensioni: rowText(row, PRICE.dimensioni),
      brand: rowText(row, PRICE.brand),
      btu: rowText(row, PRICE.btu),
      consumo: rowText(row, PRICE.consumo),
    });
  });
  return prices;
}
