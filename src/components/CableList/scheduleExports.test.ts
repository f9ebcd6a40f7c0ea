// @vitest-environment node
import ExcelJS from 'exceljs';
import { beforeEach, describe, expect, it } from 'vitest';
import { resetLibraryEntries } from '../../library/libraryEntries';
import { cable, device, installSyntheticTypes } from '../../project/testFixtures';
import { columnByKey } from './cableColumns';
import type { RowRule } from './rowRules';
import { cableScheduleCsv, cableScheduleXlsx, exportFileBase } from './scheduleExports';
import { rowsOf } from './testRows';

beforeEach(() => {
  resetLibraryEntries();
  installSyntheticTypes();
});

const columns = ['code', 'to', 'lengthMeters', 'notes'].map((k) => columnByKey(k)!);

/** Three cables into zone "Sala" and one into "Atrio", with text a spreadsheet must not run. */
function fixture() {
  const devices = [device('a', 'test-box-1u', { zone: 'Sala' }), device('b', 'test-box-1u', { zone: 'Sala', label: 'Mixer "FOH"' }), device('c', 'test-box-1u', { zone: 'Atrio', label: '=cmd|x' })];
  return rowsOf({
    devices,
    connections: [
      cable('c1', ['a', 'p1'], ['b', 'p1'], { code: '=SUM(A1)', lengthMeters: -3, notes: 'riga 1\nriga 2' }),
      cable('c2', ['a', 'p2'], ['b', 'p2'], { code: '+1', lengthMeters: 12.5, notes: 'a;b' }),
      cable('c3', ['a', 'p3'], ['b', 'p3'], { code: '-01', notes: '@x' }),
      cable('c4', ['a', 'p4'], ['c', 'p4'], { code: 'AT-04', notes: 'ok' }),
    ],
  });
}

describe('CSV', () => {
  it('writes the golden bytes: BOM, ";", quoting, em-dash group lines, neutralised text and untouched numbers', () => {
    const text = cableScheduleCsv(fixture(), columns, 'zone');
    expect(text).toBe(
      '\uFEFFCodice;A;Lunghezza (m);Note\r\n' +
        '— Sala —\r\n' +
        '\'=SUM(A1);"Mixer ""FOH"" · P1";-3;"riga 1\nriga 2"\r\n' +
        '\'+1;"Mixer ""FOH"" · P2";12.5;"a;b"\r\n' +
        '\'-01;"Mixer ""FOH"" · P3";;\'@x\r\n' +
        '— Atrio —\r\n' +
        "AT-04;'=cmd|x · P4;;ok\r\n",
    );
  });

  it.each([
    ['Cable Schedule', 'cable-schedule'],
    ['  Listato  cavi piano 1 ', 'listato-cavi-piano-1'],
    ['', 'listato-cavi'],
  ])('names the files of %j after %j', (name, base) => {
    expect(exportFileBase(name)).toBe(base);
  });
});

describe('XLSX', () => {
  const PNG = 'data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==';
  const GIF = 'data:image/gif;base64,R0lGODlhAQABAAAAACw=';
  const read = async (bytes: Uint8Array) => {
    const book = new ExcelJS.Workbook();
    await book.xlsx.load(Buffer.from(bytes) as unknown as ArrayBuffer);
    return book.getWorksheet('Cable Schedule')!;
  };
  const fillOf = (sheet: ExcelJS.Worksheet, ref: string) => (sheet.getCell(ref).fill as ExcelJS.FillPattern | undefined)?.fgColor?.argb;

  it('freezes the heading, merges group rows, bands data rows, fits widths and filters the labels', async () => {
    const sheet = await read(await cableScheduleXlsx(fixture(), columns, { projectName: 'Teatro', client: 'Comune' }, [], 'zone'));
    expect(sheet.views[0]).toMatchObject({ state: 'frozen', ySplit: 4 });
    expect([sheet.getCell('A1').value, sheet.getCell('A2').value]).toEqual(['Cable Schedule', 'Teatro — Comune']);
    expect(sheet.getCell('A4').value).toBe('Codice');
    expect(fillOf(sheet, 'A4')).toBe('FF1D4ED8');
    expect(sheet.model.merges).toEqual(['A5:D5', 'A9:D9']);
    expect([fillOf(sheet, 'D5'), fillOf(sheet, 'B6'), fillOf(sheet, 'B7'), fillOf(sheet, 'B8'), fillOf(sheet, 'B10')]).toEqual(['FFCBD5E1', undefined, 'FFF1F5F9', undefined, 'FFF1F5F9']);
    // Equal code numbers keep the project order: =SUM(A1), +1, -01.
    expect([sheet.getCell('A6').value, sheet.getCell('C6').value, sheet.getCell('C7').value, sheet.getCell('C8').value]).toEqual(['=SUM(A1)', -3, 12.5, '']);
    expect(sheet.getCell('C7').alignment?.horizontal).toBe('right');
    expect(sheet.getCell('D8').alignment?.wrapText).toBe(true);
    expect(sheet.columns.map((c) => c.width)).toEqual([11, 19, 16, 16]);
    expect(sheet.autoFilter).toBe('A4:D4');
    expect(sheet.getImages()).toHaveLength(0);
  });

  it('lets the first matching rule override the banding and moves the title beside a PNG logo; a GIF is left out', async () => {
    const rules: RowRule[] = [
      { id: 'r0', field: 'notes', operator: 'equals', value: 'a;b', color: '#22c55e', effect: 'fill', enabled: false },
      { id: 'r1', field: 'to', operator: 'contains', value: 'p2', color: '#ef4444', effect: 'fill', enabled: true },
      { id: 'r2', field: 'code', operator: 'equals', value: '-01', color: '#3b82f6', effect: 'underline', enabled: true },
    ];
    const rows = fixture().slice(0, 3);
    const sheet = await read(await cableScheduleXlsx(rows, columns, { documentType: 'Listato', logoDataUrl: PNG }, rules));
    // Widths stay within 10..60 characters: a short zone column and a very long note.
    const long = rows.map((r, i) => (i === 0 ? { ...r, notes: 'x'.repeat(100) } : r));
    const wide = await read(await cableScheduleXlsx(long, [columnByKey('zone')!, columnByKey('notes')!], {}, []));
    expect(wide.columns.map((c) => c.width)).toEqual([10, 60]);
    expect([sheet.getCell('A1').value, sheet.getCell('C1').value]).toEqual([null, 'Listato']);
    expect(sheet.getImages().map((i) => [i.range.tl.nativeCol, i.range.tl.nativeRow])).toEqual([[0, 0]]);
    // Rows: =SUM(A1), +1 (the fill rule over the band), -01 (underline).
    expect([fillOf(sheet, 'A5'), fillOf(sheet, 'A6'), fillOf(sheet, 'A7')]).toEqual([undefined, 'FFEF4444', undefined]);
    expect(sheet.getCell('A7').border?.bottom).toEqual({ style: 'medium', color: { argb: 'FF3B82F6' } });

    const plain = await read(await cableScheduleXlsx(rows, columns, { logoDataUrl: GIF }, []));
    expect(plain.getImages()).toHaveLength(0);
    expect(plain.getCell('A1').value).toBe('Cable Schedule');
  });
});
