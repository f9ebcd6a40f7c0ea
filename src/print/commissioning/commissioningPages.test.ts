// @vitest-environment node
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { jsPDF } from 'jspdf';
import { pdfFonts, pdfPages, pdfText, pdfWordBoxes } from '../../../tests/support/pdfReadBack';
import { cable, device, project } from '../../project/testFixtures';
import { cableStatusCounts } from '../../components/Commissioning/view/cableStatusCounts';
import { serveInterFonts } from '../testing/serveInterFonts';
import { embedInterFont } from '../engine/interFont';
import { commissioningPages, commissioningPrintRows } from './commissioningPages';

const NO_LOGOS = { logoSrc: null, customerLogoSrc: null };

function pagesOf(deviceCount: number, cableFields: Array<Record<string, unknown>> = [], deviceFields: (i: number) => Record<string, unknown> = () => ({ zone: 'Sala' })) {
  const devices = Array.from({ length: deviceCount }, (_, i) => device(`d${i + 1}`, 'test-box-1u', { label: `Camera ${i + 1}`, ...deviceFields(i) }));
  const connections = cableFields.map((fields, i) => cable(`c${i}`, ['d1', 'p1'], ['d2', 'p1'], fields));
  const state = project({ devices, connections });
  const rows = commissioningPrintRows(state.devices, () => 'video');
  return { rows, pages: commissioningPages({ rows, counts: cableStatusCounts(state.connections, []), titleBlock: { projectName: 'Teatro', client: 'Comune' }, logos: NO_LOGOS }) };
}

async function writePdf(pages: ReturnType<typeof pagesOf>['pages']): Promise<string> {
  serveInterFonts();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  await embedInterFont(pdf);
  for (const [i, page] of pages.entries()) {
    if (i > 0) pdf.addPage('a3', 'landscape');
    await page.drawVector!(pdf, { current: i + 1, total: pages.length });
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-commissioning-')), 'commissioning.pdf');
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
  return file;
}

describe('the printed commissioning report', () => {
  it.each([
    [36, ['commissioning-page-0']],
    [37, ['commissioning-page-0', 'commissioning-page-1']],
  ])('%i devices print on %j', (count, ids) => {
    expect(pagesOf(count).pages.map((p) => p.id)).toEqual(ids);
  });

  it('prints nothing for cables without devices', () => {
    expect(pagesOf(0, [{ code: 'C1' }]).pages).toEqual([]);
  });

  it('prints the status word, "—" for no zone, and counts the stored test status', async () => {
    const { rows, pages } = pagesOf(
      73,
      [{ code: 'C1', testStatus: 'pass', testRecords: [{ id: 't', result: 'fail', target: null }] }, { code: 'C2', testStatus: 'fail', installStatus: 'posato' }],
      (i) => (i === 0 ? { zone: '', commissioningStatus: 'issue' } : { zone: 'Sala', commissioningStatus: i === 1 ? 'bogus' : 'passed' }),
    );
    expect(rows.slice(0, 3).map((r) => [r.zone, r.commissioningStatus])).toEqual([['', 'Issue'], ['Sala', ''], ['Sala', 'Superato']]);
    const file = await writePdf(pages);
    expect(pdfPages(file).map((p) => [Math.round(p.widthPt), Math.round(p.heightPt)])).toEqual([[1191, 842], [1191, 842], [1191, 842]]);
    const [first, second, third] = [1, 2, 3].map((n) => pdfText(file, { first: n, last: n }));
    expect(first).toContain('73 dispositivi · 2 cavi');
    expect(first).toContain('STATO POSA');
    expect(first).toMatch(/Da testare \(0\)\s+PASS \(1\)\s+FAIL \(1\)\s+Totale \(2\)/);
    expect(first).toMatch(/Posato \(1\).*Installati \(1\)/);
    expect(second).not.toContain('STATO POSA');
    expect(third.match(/Camera \d+/g)).toEqual(['Camera 73']);
    expect(first).toMatch(/Camera 1\s+video\s+—\s+Issue\s/);
    const countLine = pdfWordBoxes(file).find((w) => w.page === 1 && w.word === '73');
    expect(countLine!.xMin).toBeCloseTo(10, 0);
    expect(pdfFonts(file).every((f) => f.name.includes('Inter'))).toBe(true);
  });
});
