import { describe, expect, it } from 'vitest';
import ExcelJS from 'exceljs';
import { readFileBytes } from '../../files/fileService';
import { readBrelvonOffer, readBrelvonPriceList } from './partnerOffer';
import { buildStandardImportTemplate, readStandardSheet, STANDARD_COLUMNS, XLSX_MEDIA_TYPE } from './standardExcelImport';
import { savedWorkbook, standardRows } from './testing/workbooks';

describe('the standard sheet', () => {
  it('fails naming the sheet it needs', async () => {
    const workbook = await savedWorkbook({ Foglio1: standardRows(['SW-1', 'Sala', 'P1', 'S', '', '', '']) });
    expect(() => readStandardSheet(workbook)).toThrow('Il file non contiene un foglio "Dispositivi".');
  });

  it('keys zones by zone and floor together, keeps the first row\'s code and skips rows without a product code', async () => {
    const workbook = await savedWorkbook({
      Dispositivi: standardRows(
        ['SW-1', 'Sala', 'P1', 'S1', 'SW-A', 'Switch', 'Acme'],
        ['', 'Magazzino', 'P1', 'M', '', 'riga senza codice', ''],
        ['AP-1', 'Sala', 'P2', 'S2', '', '', ''],
        ['AP-1', 'Sala', 'P1', 'altro', '', '', ''],
        ['TV-1', 'A', 'B C', 'x', '', '', ''],
        ['TV-1', 'A B', 'C', 'y', '', '', ''],
        ['CAM-1', '', 'P1', 'senza zona', '', '', ''],
      ),
    });
    const sheet = readStandardSheet(workbook);
    expect(sheet.zones).toEqual([
      { name: 'Sala', floor: 'P1', code: 'S1' },
      { name: 'Sala', floor: 'P2', code: 'S2' },
      { name: 'A', floor: 'B C', code: 'x' },
      { name: 'A B', floor: 'C', code: 'y' },
    ]);
    expect(sheet.items.map((i) => [i.productCode, i.zoneName, i.zone && sheet.zones.indexOf(i.zone)])).toEqual([
      ['SW-1', 'Sala', 0],
      ['AP-1', 'Sala', 1],
      ['AP-1', 'Sala', 0],
      ['TV-1', 'A', 2],
      ['TV-1', 'A B', 3],
      ['CAM-1', '', null],
    ]);
    expect(sheet.items[0]).toMatchObject({ uniqueCode: 'SW-A', description: 'Switch', brand: 'Acme' });
  });

  it('downloads as a workbook with bold headers, fitted widths and two samples that read back as two items', async () => {
    const blob = await buildStandardImportTemplate();
    expect(blob.type).toBe(XLSX_MEDIA_TYPE);
    const workbook = new ExcelJS.Workbook();
    await workbook.xlsx.load((await readFileBytes(blob)).buffer as ArrayBuffer);
    const sheet = workbook.getWorksheet('Dispositivi')!;
    STANDARD_COLUMNS.forEach((header, i) => {
      const cell = sheet.getRow(1).getCell(i + 1);
      expect([cell.value, cell.font?.bold, sheet.getColumn(i + 1).width]).toEqual([header, true, Math.max(14, header.length + 4)]);
    });
    const read = readStandardSheet(workbook);
    expect(read.items.map((i) => [i.productCode, i.zoneName, i.uniqueCode])).toEqual([
      ['SW-24P-POE', 'Sala Regia', 'SALA-01-SW-01'],
      ['AP-100', 'Corridoio', ''],
    ]);
  });
});

describe('the partner offer', () => {
  const offerRow = (code: string, deck: string, room: string, itemId: string, desc: string, brand: string) => [code, deck, room, '', '', '', itemId, desc, brand];

  it('builds zones from area rows, each item in its own area, and drops items before the first area', async () => {
    const workbook = await savedWorkbook({
      'Dettaglio aree': [
        ['CODE', 'DECK'],
        ['intestazione 2'],
        offerRow('ORPHAN-1', 'D1', '', 'X', 'Prima di ogni area', ''),
        offerRow('', 'Deck 3', 'R301', '', 'Cabina armatore', ''),
        offerRow('SPK-10', '', '', 'SPK-A', 'Diffusore', 'Brand'),
        offerRow('', '', '', '', '', ''),
        offerRow('', 'Deck 4', 'R401', '', 'Salone', ''),
        offerRow('TV-55', '', '', '', 'TV 55"', 'Vision'),
        offerRow('', 'Deck 4', 'R402', '', 'Salone', ''),
        offerRow('TV-43', '', '', '', 'TV 43"', 'Vision'),
      ],
    });
    const offer = readBrelvonOffer(workbook);
    expect(offer.zones).toEqual([
      { name: 'Cabina armatore', floor: 'Deck 3', code: 'R301' },
      { name: 'Salone', floor: 'Deck 4', code: 'R401' },
      { name: 'Salone', floor: 'Deck 4', code: 'R402' },
    ]);
    expect(offer.items).toEqual([
      { productCode: 'SPK-10', uniqueCode: 'SPK-A', description: 'Diffusore', brand: 'Brand', zoneName: 'Cabina armatore', zone: offer.zones[0] },
      { productCode: 'TV-55', uniqueCode: '', description: 'TV 55"', brand: 'Vision', zoneName: 'Salone', zone: offer.zones[1] },
      { productCode: 'TV-43', uniqueCode: '', description: 'TV 43"', brand: 'Vision', zoneName: 'Salone', zone: offer.zones[2] },
    ]);
    expect(offer.items[2].zone).toBe(offer.zones[2]);
  });

  it('fails without its areas sheet; reads the price list by lower-case code, the last row of a code winning', async () => {
    const priceRow = (code: string, name: string) => {
      const row: string[] = Array(22).fill('');
      [row[0], row[1], row[3], row[5], row[9], row[16], row[20], row[21]] = [code, name, 'descr', 'Audio', '60,5 x 40', 'B', '100', ''];
      return row;
    };
    const workbook = await savedWorkbook({ listino: [['CODICE'], priceRow('SPK-10', 'primo'), priceRow('', 'senza codice'), priceRow('spk-10', 'ultimo')] });
    expect(() => readBrelvonOffer(workbook)).toThrow('Il file non contiene un foglio "Dettaglio aree".');
    const prices = readBrelvonPriceList(workbook);
    expect([...prices.keys()]).toEqual(['spk-10']);
    expect(prices.get('spk-10')).toEqual({ nameIta: 'ultimo', descrizioneIta: 'descr', categoria: 'Audio', dimensioni: '60,5 x 40', brand: 'B', btu: '100', consumo: '' });
    expect(readBrelvonPriceList(await savedWorkbook({ Altro: [['x']] })).size).toBe(0);
  });
});
