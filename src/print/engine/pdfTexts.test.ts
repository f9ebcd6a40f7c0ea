import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { jsPDF } from 'jspdf';
import { describe, expect, it } from 'vitest';
import { pdfWordBoxes } from '../../../tests/support/pdfReadBack';
import { serveInterFonts } from '../testing/serveInterFonts';
import { embedInterFont } from './interFont';
import { drawMarkedTexts, hideMarkedTexts, markedTexts, PDF_TEXT_ATTRIBUTE } from './pdfTexts';

function sheet(): HTMLElement {
  const root = document.createElement('div');
  root.innerHTML = `
    <div class="header"><span ${PDF_TEXT_ATTRIBUTE} style="font-size: 16px; font-weight: 700; color: rgb(15, 23, 42)">Piano terra</span><img alt="" /></div>
    <span style="font-size: 12px">Resta nella cattura</span>
    <div ${PDF_TEXT_ATTRIBUTE} style="font-size: 12px; color: rgb(148, 163, 184)">Foglio 3 di 6</div>
    <div ${PDF_TEXT_ATTRIBUTE}>  </div>`;
  document.body.append(root);
  return root;
}

describe('texts a captured sheet carries as PDF text', () => {
  it('measures the marked texts in their size, weight and colour, hides them in the capture and writes them at their place', async () => {
    const root = sheet();
    // The layout is the browser's; here each text's box is given by hand.
    const boxes = new Map([
      ['Piano terra', { x: 20, y: 2, w: 30, h: 6 }],
      ['Foglio 3 di 6', { x: 380, y: 285, w: 20, h: 4 }],
    ]);
    const texts = markedTexts(root, (element) => boxes.get((element.textContent ?? '').trim()) ?? { x: 0, y: 0, w: 0, h: 0 });
    expect(texts.map(({ text, sizePt, bold, color }) => ({ text, sizePt, bold, color }))).toEqual([
      { text: 'Piano terra', sizePt: 12, bold: true, color: [15, 23, 42] },
      { text: 'Foglio 3 di 6', sizePt: 9, bold: false, color: [148, 163, 184] },
    ]);

    hideMarkedTexts(document);
    const hidden = [...root.querySelectorAll<HTMLElement>('span, div')].filter((e) => e.style.visibility === 'hidden').map((e) => e.textContent?.trim());
    expect(hidden).toEqual(['Piano terra', 'Foglio 3 di 6', '']);

    serveInterFonts();
    const pdf = new jsPDF({ unit: 'mm', orientation: 'landscape', format: 'a3' });
    await embedInterFont(pdf);
    drawMarkedTexts(pdf, texts);
    const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'quorl-texts-')), 'texts.pdf');
    fs.writeFileSync(file, Buffer.from(pdf.output('arraybuffer')));
    const words = pdfWordBoxes(file);
    expect(words.map((w) => w.word)).toEqual(['Piano', 'terra', 'Foglio', '3', 'di', '6']);
    const at = (word: string) => words.find((w) => w.word === word)!;
    expect(at('Piano').xMin).toBeCloseTo(20, 0);
    expect((at('Piano').yMin + at('Piano').yMax) / 2).toBeCloseTo(5, 0);
    expect(at('Foglio').xMin).toBeCloseTo(380, 0);
    expect((at('Foglio').yMin + at('Foglio').yMax) / 2).toBeCloseTo(287, 0);
    root.remove();
  });
});
