import { describe, expect, it } from 'vitest';
import { chooseImporter, importDrawingFile } from './importDrawingFile';
import { isPdfFile, pdfPageName, pdfPageScale } from './pdf';

describe('choosing the importer of a plan file', () => {
  it.each([
    ['pianta.PNG', '', 'image'],
    ['foto.jpeg', '', 'image'],
    ['scan', 'image/webp', 'image'],
    ['sala', 'image/svg+xml; charset=utf-8', 'svg'],
    ['sala.svg', 'text/plain', 'svg'],
    ['piano.dxf', 'application/octet-stream', 'dxf'],
    ['piano.DWG', '', 'dwg'],
    ['note.txt', 'text/plain', null],
  ])('%s (%s) → %s', (name, type, expected) => {
    expect(chooseImporter({ name, type })?.id ?? null).toBe(expected);
  });

  it('refuses other kinds with the formats it reads', async () => {
    await expect(importDrawingFile(new File(['x'], 'note.txt', { type: 'text/plain' }))).rejects.toThrow(
      'Formato non supportato: "note.txt". Formati importabili: immagini PNG/JPG, PDF, SVG, DXF, DWG (convertito automaticamente in background).',
    );
  });

  it('turns a DWG into a 100 × 100 placeholder named after the file', async () => {
    const drawing = await importDrawingFile(new File(['AC1032'], 'pianta.DWG'));
    expect(drawing).toMatchObject({ sourceType: 'dwg', width: 100, height: 100, name: 'pianta.DWG', sourceFileId: null });
  });
});

describe('PDF pages', () => {
  it('recognises PDFs by type or by name in any case', () => {
    expect([isPdfFile({ name: 'a', type: 'application/pdf' }), isPdfFile({ name: 'PIANO.PDF' }), isPdfFile({ name: 'a.pdf.txt' })]).toEqual([true, true, false]);
  });

  it('renders a page so that its longer side is 6000 pixels, or smaller when asked', () => {
    expect(pdfPageScale(842, 595)).toBeCloseTo(6000 / 842, 12);
    expect(pdfPageScale(842, 595, 2)).toBe(2);
    expect(pdfPageScale(842, 595, 20)).toBeCloseTo(6000 / 842, 12);
  });

  it('names a single page after the file and the others by page', () => {
    expect(pdfPageName('piani.pdf', 1, 1)).toBe('piani.pdf');
    expect(pdfPageName('piani.pdf', 3, 3)).toBe('piani.pdf — pagina 3');
  });
});
