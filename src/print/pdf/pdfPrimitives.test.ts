// The drawing primitives written into a real PDF and read back with poppler and qpdf.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { jsPDF } from 'jspdf';
import { fontsOfTextOperators, pdfFonts, pdfPages, pdfPixel, pdfText, pdfWordBoxes, qpdfCheck } from '../../../tests/support/pdfReadBack';
import { serveInterFonts } from '../testing/serveInterFonts';
import { embedInterFont } from '../engine/interFont';
import { sheetGeometry } from '../sheet/geometry';
import { withLegendStrip } from '../sheet/legendStrip';
import { drawPdfLegendStrip } from './legendStrip';
import { drawPdfSheetFrame } from './sheetFrame';
import { drawPdfTable, drawPdfTableHeader } from './table';

const TITLE_BLOCK = { projectName: 'Teatro è città', client: 'Comune — Città', drawnBy: 'Studio “Alfa”', revision: '', date: '2026-03-27' };

let file = '';
let missing: string[] = [];

beforeAll(async () => {
  serveInterFonts();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  const fonts = await embedInterFont(pdf);
  drawPdfTableHeader(pdf, { title: 'Equipment Schedule', subtitle: 'Città — perché…', zoneLabel: 'Platea', pageInfo: { current: 1, total: 3 } });
  const end = drawPdfTable(pdf, {
    startY: 20,
    marginX1: 10,
    marginX2: 410,
    columns: [
      { key: 'name', label: 'Dispositivo', width: 3 },
      { key: 'note', label: 'Note', width: 0.5 },
      { key: 'qty', label: 'Quantità', width: 1, align: 'right' },
    ],
    rows: [
      { name: 'Proiettore → matrice', note: 'una nota molto lunga che non entra nella colonna e viene tagliata', qty: 2 },
      { name: 'Mixer', note: '', qty: 1 },
      { cells: { name: 'Gruppo Palco' }, span: 3 },
    ],
  });
  expect(end).toBeGreaterThan(20);
  pdf.addPage('a3', 'landscape');
  drawPdfSheetFrame(pdf, { title: 'System Schematic', titleBlock: TITLE_BLOCK, zoneLabel: 'Platea', pageInfo: { current: 2, total: 3 } });
  const withStrip = withLegendStrip(sheetGeometry(), [{ label: 'HDMI', color: '#1d4ed8' }, { label: 'Dante', color: '#16a34a' }]);
  drawPdfLegendStrip(pdf, withStrip);
  pdf.addPage('a2', 'portrait');
  drawPdfSheetFrame(pdf, { title: 'Nota 中', titleBlock: { ...TITLE_BLOCK, cartiglioVariant: 'strip' }, geometry: sheetGeometry({ paper: 'A2', orientation: 'portrait', cartiglioVariant: 'strip' }), pageInfo: { current: 3, total: 3 } });
  missing = fonts.missingCharacters();
  file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-pdf-')), 'primitives.pdf');
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
}, 60_000);

describe('PDF primitives read back', () => {
  it('writes a sound file with pages of mixed sizes', () => {
    expect(() => qpdfCheck(file)).not.toThrow();
    expect(pdfPages(file)).toEqual([
      { widthPt: 1190.55, heightPt: 841.89 },
      { widthPt: 1190.55, heightPt: 841.89 },
      { widthPt: 1190.55, heightPt: 1683.78 },
    ]);
  });

  it('embeds only Inter, as CID TrueType faces with a Unicode map, and every text operator names it', () => {
    const fonts = pdfFonts(file);
    expect(fonts.length).toBe(2);
    for (const font of fonts) expect(font).toMatchObject({ type: 'CID TrueType', embedded: true, unicodeMap: true, name: expect.stringMatching(/Inter/) });
    const operators = fontsOfTextOperators(file);
    expect(operators.length).toBeGreaterThan(50);
    expect(operators.filter((name) => !name.includes('Inter'))).toEqual([]);
  });

  it('keeps accents, dashes and ellipses, writes arrows plainly and cuts long cells', () => {
    const text = pdfText(file);
    for (const expected of ['Equipment Schedule — Zona: Platea', 'Città — perché…', 'Proiettore -> matrice', 'Teatro è città', 'Studio “Alfa”', 'REV 00', 'Gruppo Palco']) {
      expect(text).toContain(expected);
    }
    expect(text).not.toContain('viene tagliata');
    expect(text).toMatch(/una nota molto.*…/);
  });

  it('ends the page number at the right edge on the bottom line', () => {
    const words = pdfWordBoxes(file).filter((w) => w.page === 1);
    const i = words.findIndex((w, k) => w.word === 'Foglio' && words[k + 3]?.word === '3');
    expect(words.slice(i, i + 4).map((w) => w.word)).toEqual(['Foglio', '1', 'di', '3']);
    expect(words[i + 3].xMax).toBeCloseTo(410, 0);
    expect(Math.abs(words[i + 3].xMax - 410)).toBeLessThanOrEqual(0.5);
    expect(words[i].yMin).toBeLessThan(292);
    expect(words[i].yMax).toBeGreaterThan(291);
  });

  it('fills the table header blue', () => {
    const [r, g, b] = pdfPixel(file, 1, 200, 21, 72);
    expect([r, g, b]).toEqual([29, 78, 216]);
  });

  it('draws the sheet frame, title block and legend strip', () => {
    const text = pdfText(file, { first: 2, last: 2 });
    for (const expected of ['System Schematic', 'CLIENTE', 'PROGETTISTA', 'Zona: Platea', 'Legenda segnali', 'HDMI', 'Dante', 'Foglio 2 di 3']) expect(text).toContain(expected);
    // The strip title block carries the sheet number itself, and no footer.
    const third = pdfText(file, { first: 3, last: 3 });
    expect(third).toContain('3 di 3');
    expect(third).not.toContain('Foglio 3 di 3');
  });

  it('reports the characters the typeface cannot show', () => {
    expect(missing).toEqual(['中']);
  });
});
