// Cover and index pages: capacities, pagination, and the pages written into a real PDF and read
// back with poppler.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { jsPDF } from 'jspdf';
import { pdfPages, pdfText, qpdfCheck } from '../../../tests/support/pdfReadBack';
import { serveInterFonts } from '../testing/serveInterFonts';
import { embedInterFont } from '../engine/interFont';
import type { PrintPageDescriptor } from '../descriptors';
import { assembleCoverAndIndex } from './assembleCoverAndIndex';
import { resolveCoverLogos } from './coverLogos';
import { indexEntriesPerPage, indexPageCount, splitIndexEntries, standardIndexColumns } from './indexPages';
import { tabularIndexTemplate } from './tabularIndexTemplate';

const A3L = { paper: 'A3', orientation: 'landscape' } as const;
const sheets = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `S-${String(i + 1).padStart(3, '0')}`, title: `Zona ${i + 1} — Riquadro A${i + 1}`, ...A3L }));

async function writePdf(pages: ReadonlyArray<PrintPageDescriptor>): Promise<string> {
  serveInterFonts();
  const pdf = new jsPDF({ unit: 'mm', compress: true, putOnlyUsedFonts: true, orientation: 'landscape', format: 'a3' });
  await embedInterFont(pdf);
  for (const [i, page] of pages.entries()) {
    if (i > 0) pdf.addPage((page.paper ?? 'A3').toLowerCase(), page.orientation ?? 'landscape');
    await page.drawVector!(pdf, { current: i + 1, total: pages.length });
  }
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-cover-')), 'cover.pdf');
  fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
  return file;
}

describe('index capacity and pagination', () => {
  it.each([
    [A3L, 'tabular', 159],
    [A3L, 'standard', 129],
    [{ paper: 'A3', orientation: 'portrait' }, 'standard', 195],
  ] as const)('%o holds %s entries: %d', (page, variant, capacity) => expect(indexEntriesPerPage(page, variant)).toBe(capacity));

  it.each([
    [14, 1],
    [15, 2],
    [32, 2],
    [33, 3],
  ])('%d standard entries use %d columns', (entries, columns) => expect(standardIndexColumns(entries)).toBe(columns));

  it('needs a second index page past the capacity, in both layouts', () => {
    expect(indexPageCount(160, { indexVariant: 'tabular' }, A3L)).toBe(2);
    expect(indexPageCount(200, { indexVariant: 'standard' }, A3L)).toBe(2);
    expect(indexPageCount(0, { indexVariant: 'standard' }, A3L)).toBe(1);
    const tabular = assembleCoverAndIndex({ sheets: sheets(160), idPrefix: 'plan', sectionTitle: 'System Schematic', titleBlock: { indexVariant: 'tabular' } });
    expect([tabular.leading, tabular.pageTotal, tabular.descriptors.map((d) => d.id).slice(0, 3)]).toEqual([3, 163, ['plan-cover', 'plan-index-1', 'plan-index-2']]);
  });

  it('splits 5 entries over 2 pages as 3 and 2, numbered from the start page', () => {
    expect(splitIndexEntries(['a', 'b', 'c', 'd', 'e'], 3, 2)).toEqual([
      [{ label: 'a', page: 3 }, { label: 'b', page: 4 }, { label: 'c', page: 5 }],
      [{ label: 'd', page: 6 }, { label: 'e', page: 7 }],
    ]);
  });

  it('draws no tabular entry beyond the third block', () => {
    const entries = Array.from({ length: 200 }, (_, i) => ({ label: `E${i}`, page: i + 3 }));
    const texts = tabularIndexTemplate({ width: 370, height: 244, title: 'Indice', entries, revision: 'REV 00' }).filter((i) => i.type === 'text').map((i) => (i.type === 'text' ? i.text : ''));
    expect(texts).toContain('E158');
    expect(texts).not.toContain('E159');
  });
});

describe('cover and index pages read back', () => {
  it('lists 200 entries over two standard index pages with their page numbers', async () => {
    const { descriptors, pageTotal } = assembleCoverAndIndex({ sheets: sheets(200), idPrefix: 'plan', sectionTitle: 'System Schematic', titleBlock: { projectName: 'Teatro Nuovo', client: 'Comune', organizationName: 'Studio Alfa' } });
    expect(pageTotal).toBe(203);
    const file = await writePdf(descriptors);
    expect(() => qpdfCheck(file)).not.toThrow();
    expect(pdfPages(file)).toHaveLength(3);
    const cover = pdfText(file, { first: 1, last: 1 });
    // Letter-spaced headings read back with a blank between letters.
    for (const text of ['SYSTEM SCHEMATIC', 'Teatro Nuovo', 'Comune', 'A C U R A D I', 'Studio Alfa']) expect(cover).toContain(text);
    const first = pdfText(file, { first: 2, last: 2 });
    const second = pdfText(file, { first: 3, last: 3 });
    expect(first).toContain('SYSTEM SCHEMATIC — INDICE');
    expect(first).toMatch(/Pag 4 S-001\s+Zona 1 — Riquadro A1/);
    expect(first).toContain('Pag 2 di 203');
    expect(second).toMatch(/Pag 203\s+S-200/);
    expect(second).toContain('Pag 3 di 203');
  }, 60_000);

  it('draws the framed cover and the tabular index inside sheet frames', async () => {
    const titleBlock = { projectName: 'Teatro Nuovo', coverVariant: 'framed', indexVariant: 'tabular', revision: '' };
    const { descriptors } = assembleCoverAndIndex({ sheets: sheets(4), idPrefix: 'plan', sectionTitle: 'System Schematic', titleBlock });
    const file = await writePdf(descriptors);
    const cover = pdfText(file, { first: 1, last: 1 });
    expect(cover).toContain('TITOLO DISEGNO');
    expect(cover).toContain('System Schematic');
    const index = pdfText(file, { first: 2, last: 2 });
    for (const text of ['System Schematic — Indice', 'PAGINA DESCRIZIONE REV.', 'FOGLIO 2 di 6']) expect(index).toContain(text);
    expect(index).toMatch(/6 S-004\s+Zona 4 — Riquadro A4 REV 00/);
  }, 60_000);

  it('fails a cover whose customer logo cannot be had, naming it', async () => {
    const fetchFile = async (id: string) => (id === 'logo-ok' ? 'data:image/png;base64,AAAA' : null);
    await expect(resolveCoverLogos({ logoFileId: 'logo-ok', customerLogoFileId: 'gone' }, { fetchFile })).rejects.toThrow("Impossibile caricare logo cliente necessari all'esportazione PDF");
    await expect(resolveCoverLogos({ logoFileId: 'gone', customerLogoFileId: 'gone' }, { fetchFile })).rejects.toThrow('logo organizzazione e logo cliente');
    await expect(resolveCoverLogos({ logoDataUrl: 'data:image/png;base64,BBBB' }, { fetchFile })).resolves.toEqual({ logoSrc: 'data:image/png;base64,BBBB', customerLogoSrc: null });
    const slow = () => new Promise<string | null>(() => {});
    await expect(resolveCoverLogos({ customerLogoFileId: 'slow' }, { fetchFile: slow, limitMs: 20 })).rejects.toThrow('Timeout in attesa del caricamento dei loghi');
  });
});
