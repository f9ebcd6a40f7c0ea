import { describe, expect, it } from 'vitest';
import type { CellValue } from 'exceljs';
import { excelCellText } from './excelCells';
import { savedWorkbook } from './testing/workbooks';

const shapes: Array<[string, CellValue, string]> = [
  ['empty', null, ''],
  ['rich text keeps the blanks between its runs', { richText: [{ text: ' Sala ', font: { bold: true } }, { text: 'Regia ' }] }, ' Sala Regia '],
  ['formula with a text result', { formula: 'TRIM(B1)', result: '  SW-01 ' }, 'SW-01'],
  ['formula with a number result', { formula: 'B1+1', result: 7 }, '7'],
  ['formula without a result', { formula: 'B1*2' }, ''],
  ['formula whose result is an error', { formula: '1/0', result: { error: '#DIV/0!' } }, ''],
  ['hyperlink with rich text', { text: { richText: [{ text: ' AP-' }, { text: '100 ' }] } as unknown as string, hyperlink: 'https://example.com' }, 'AP-100'],
  ['hyperlink with plain text', { text: ' Corridoio ', hyperlink: 'https://example.com' }, 'Corridoio'],
  ['error', { error: '#N/A' }, ''],
  ['date', new Date(Date.UTC(2024, 0, 2)), ''],
  ['number', 12.5, '12.5'],
  ['text', '  P1 ', 'P1'],
  ['boolean', true, 'true'],
];

describe('excelCellText', () => {
  it('reads every value shape of a saved workbook as the text a user sees', async () => {
    const workbook = await savedWorkbook({ S: shapes.map(([, value]) => [value]) });
    const sheet = workbook.getWorksheet('S')!;
    expect(shapes.map(([name], i) => [name, excelCellText(sheet.getCell(i + 1, 1).value)])).toEqual(shapes.map(([name, , text]) => [name, text]));
  });

  it('reads shared formulas, with and without a result', async () => {
    const workbook = await savedWorkbook({
      S: [[{ formula: 'C1+1', result: 7 }, { sharedFormula: 'A1', result: 8 }, { sharedFormula: 'A1' }]],
    });
    const row = workbook.getWorksheet('S')!.getRow(1);
    expect([1, 2, 3].map((c) => excelCellText(row.getCell(c).value))).toEqual(['7', '8', '']);
  });
});
