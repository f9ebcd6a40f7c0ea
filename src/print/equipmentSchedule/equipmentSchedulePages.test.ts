// @vitest-environment node
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { jsPDF } from 'jspdf';
import { pdfPages, pdfText } from '../../../tests/support/pdfReadBack';
import { serveInterFonts } from '../testing/serveInterFonts';
import { embedInterFont } from '../engine/interFont';
import type { EquipmentScheduleRow } from '../../project/equipmentSchedule';
import { equipmentSchedulePages, printedColumns } from './equipmentSchedulePages';

const row = (i: number): EquipmentScheduleRow => ({
  kind: 'device', id: `d${i}`, label: `Camera ${i}`, description: '', category: 'video', manufacturer: '', partNumber: `P${i}`, zone: 'Sala', rackName: '',
  quantity: 1, status: 'ok', heatWatts: null, btuPerHour: null, heatWattsLabel: '', btuPerHourLabel: '',
});
const NO_LOGOS = { logoSrc: null, customerLogoSrc: null };

async function writePdf(count: number): Promise<{ file: string; ids: string[] }> {
  const pages = equipmentSchedulePages({ rows: Array.from({ length: count }, (_, i) => row(i + 1)), titleBlock: { projectName: 'Teatro', client: 'Comune' }, logos: NO_LOGOS, label: (t) => t });
  serveInterFonts();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  await embedInterFont(pdf);
  for (const [i, page] of pages.entries()) {
    if (i > 0) pdf.addPage('a3', 'landscape');
    await page.drawVector!(pdf, { current: i + 1, total: pages.length });
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-equipment-')), 'equipment.pdf');
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
  return { file, ids: pages.map((p) => p.id) };
}

describe('printed Equipment Schedule', () => {
  it('prints 81 rows as pages of 40, 40 and 1, with the count line on the first page only', async () => {
    const { file, ids } = await writePdf(81);
    expect(ids).toEqual(['equipmentSchedule-page-0', 'equipmentSchedule-page-1', 'equipmentSchedule-page-2']);
    expect(pdfPages(file)).toHaveLength(3);
    const pages = [1, 2, 3].map((n) => pdfText(file, { first: n, last: n }));
    expect(pages[0]).toContain('81 voci · pag. 1/3');
    expect(pages[0]).toContain('Teatro — Comune');
    expect(pages[1]).not.toContain('voci');
    expect(pages[2]).not.toContain('voci');
    expect(pages.map((text) => (text.match(/Camera \d+/g) ?? []).length)).toEqual([40, 40, 1]);
    expect(pages[2]).toContain('Camera 81');
  });

  it('prints nothing for a project without rows', () => {
    expect(equipmentSchedulePages({ rows: [], titleBlock: null, logos: NO_LOGOS, label: (t) => t })).toEqual([]);
  });

  it('prints the eight default columns with widths in proportion', () => {
    const columns = printedColumns();
    expect(columns.map((c) => c.key)).toEqual(['label', 'description', 'category', 'manufacturer', 'partNumber', 'quantity', 'zone', 'rackName']);
    expect(columns.reduce((s, c) => s + c.share, 0)).toBeCloseTo(100);
    expect(columns[0].share).toBeCloseTo((220 / 1230) * 100);
  });
});
