import { describe, expect, it } from 'vitest';
import { a3DrawingArea, insetRect, paperFromPageSize, referenceGridLetter, sheetGeometry } from './geometry';
import { layoutLegendStrip, withLegendStrip } from './legendStrip';
import { chooseOrientation, fitToRect } from './fit';
import { fitTextWithEllipsis } from './textFit';

describe('sheet geometry', () => {
  it.each([
    ['A4', 'landscape', 'strip', 'compact'],
    ['A3', 'portrait', 'wide', 'compact'],
    ['A3', 'landscape', 'wide', 'wide'],
    ['A3', 'landscape', 'strip', 'strip'],
    ['A3', 'landscape', 'something else', 'compact'],
    ['A2', 'portrait', 'strip', 'strip'],
  ])('%s %s asking for %s lays out a %s title block', (paper, orientation, requested, expected) => {
    expect(sheetGeometry({ paper, orientation, cartiglioVariant: requested }).cartiglioVariant).toBe(expected);
  });

  it('lays out A3 landscape compact: block, bands, drawing area, info strip and grid', () => {
    const g = sheetGeometry();
    expect([g.paper, g.orientation, g.pageWidth, g.pageHeight]).toEqual(['A3', 'landscape', 420, 297]);
    expect(g.frame).toEqual({ x1: 20, y1: 10, x2: 410, y2: 287 });
    expect(g.cartiglio).toEqual({ x1: 230, y1: 262, x2: 410, y2: 287 });
    expect([g.cartiglioBands!.titolo.y1, g.cartiglioBands!.titolo.y2, g.cartiglioBands!.metadati.y2]).toEqual([262, 274, 287]);
    expect(g.drawingArea).toEqual({ x1: 25, y1: 15, x2: 405, y2: 262 });
    expect(g.infoStrip).toEqual({ x1: 25, y1: 262, x2: 228, y2: 282 });
    expect(g.referenceGrid.cols.join('')).toBe('ABCDEFGHIL');
    expect(g.referenceGrid.rows).toEqual(['1', '2', '3', '4', '5', '6']);
  });

  it('gives the full-width layouts their strip height and no info strip', () => {
    for (const [variant, top] of [['wide', 274], ['strip', 267]] as const) {
      const g = sheetGeometry({ cartiglioVariant: variant });
      expect([g.cartiglio, g.drawingArea.y2, g.infoStrip, g.cartiglioBands]).toEqual([{ x1: 20, y1: top, x2: 410, y2: 287 }, top, null, null]);
      expect(a3DrawingArea(variant).y2).toBe(top);
    }
  });

  it('letters an A0 sheet past Z and numbers its rows', () => {
    const g = sheetGeometry({ paper: 'A0' });
    expect(g.referenceGrid.cols).toHaveLength(30);
    expect(g.referenceGrid.cols.slice(19, 23)).toEqual(['V', 'Z', 'AA', 'AB']);
    expect(g.referenceGrid.cols.at(-1)).toBe('AI');
    expect(g.referenceGrid.rows).toHaveLength(18);
    expect([referenceGridLetter(0), referenceGridLetter(42), referenceGridLetter(62)]).toEqual(['A', 'BA', 'BZ']);
  });

  it('treats an unknown paper as A3, and reads paper and orientation back from a page size', () => {
    expect(sheetGeometry({ paper: 'Letter' }).paper).toBe('A3');
    expect(paperFromPageSize({ pageWidth: 210.4, pageHeight: 297.6 })).toEqual({ paper: 'A4', orientation: 'portrait' });
    expect(paperFromPageSize({ pageWidth: 1189, pageHeight: 841 })).toEqual({ paper: 'A0', orientation: 'landscape' });
    expect(paperFromPageSize({ pageWidth: 500, pageHeight: 300 })).toEqual({ paper: 'A3', orientation: 'landscape' });
    expect(paperFromPageSize()).toEqual({ paper: 'A3', orientation: 'landscape' });
  });

  it('never insets a rectangle below 1 mm', () => {
    expect(insetRect({ x1: 0, y1: 0, x2: 4, y2: 30 }, 5)).toEqual({ x1: 5, y1: 5, x2: 6, y2: 25 });
  });
});

describe('legend strip', () => {
  const entry = (i: number, label = `Segnale numero ${i} con un nome lungo`) => ({ id: `t${i}`, label, color: '#1d4ed8' });

  it('fills two rows with twelve long entries, ends with the more-text and never passes W − 2', () => {
    const W = 180;
    const layout = layoutLegendStrip({ entries: Array.from({ length: 12 }, (_, i) => entry(i)), widthMm: W })!;
    expect(layout.rows).toBe(2);
    expect(layout.heightMm).toBe(8);
    expect(new Set(layout.items.map((i) => i.row))).toEqual(new Set([0, 1]));
    expect(layout.more).not.toBeNull();
    expect(layout.more!.text).toBe(`+${12 - layout.items.length} altri`);
    expect(layout.more!.xMm + layout.more!.text.length * 1.16).toBeLessThanOrEqual(W - 2);
    for (const item of layout.items) expect(item.xMm + item.textMm + 3).toBeLessThanOrEqual(W - 2 + 1e-9);
    // A separator stands before every item that follows another on its row, and before the more-text.
    const followers = layout.items.filter((item, i) => i > 0 && layout.items[i - 1].row === item.row).length;
    expect(layout.separators).toHaveLength(followers + 1);
  });

  it('places short entries on one row after the title, and nothing without entries or width', () => {
    const layout = layoutLegendStrip({ entries: [entry(1, 'HDMI'), entry(2, 'Dante')], widthMm: 180 })!;
    const start = 2 + 'Legenda segnali'.length * 1.452 + 1 + 4;
    expect(layout.items.map((i) => [i.row, +i.xMm.toFixed(3)])).toEqual([
      [0, +start.toFixed(3)],
      [0, +(start + 3 + 4 * 1.364 + 1 + 5).toFixed(3)],
    ]);
    expect([layout.rows, layout.more]).toEqual([1, null]);
    expect(layoutLegendStrip({ entries: [], widthMm: 180 })).toBeNull();
    expect(layoutLegendStrip({ entries: [entry(1)], widthMm: 0 })).toBeNull();
  });

  it('sits above the title block and raises the drawing area by its height', () => {
    const g = withLegendStrip(sheetGeometry(), [entry(1, 'HDMI')]);
    expect(g.legendStrip!.rect).toEqual({ x1: 230, y1: 257, x2: 410, y2: 262 });
    expect(g.drawingArea.y2).toBe(257);
  });
});

describe('orientation and fit', () => {
  const landscapeRect = { x1: 0, y1: 0, x2: 400, y2: 250 };
  const portraitRect = { x1: 0, y1: 0, x2: 250, y2: 400 };
  it.each([
    ['clearly tall content goes portrait', { x1: 0, y1: 0, x2: 100, y2: 200 }, 'landscape', 'auto', 'portrait', 0],
    ['clearly wide content stays landscape', { x1: 0, y1: 0, x2: 300, y2: 100 }, 'portrait', 'auto', 'landscape', 0],
    ['within 3 % the default holds', { x1: 0, y1: 0, x2: 101, y2: 100 }, 'portrait', 'auto', 'portrait', 0],
    ['a fixed mode is taken as it is, turning the content to fit', { x1: 0, y1: 0, x2: 100, y2: 200 }, 'landscape', 'landscape', 'landscape', 90],
  ] as const)('%s', (_name, contentBounds, defaultOrientation, orientationMode, orientation, rotation) => {
    const choice = chooseOrientation({ contentBounds, landscapeRect, portraitRect, defaultOrientation, orientationMode });
    expect([choice.orientation, choice.rotation]).toEqual([orientation, rotation]);
  });

  it('keeps empty content unscaled in the default orientation', () => {
    expect(chooseOrientation({ contentBounds: null, landscapeRect, portraitRect, defaultOrientation: 'portrait' })).toMatchObject({ orientation: 'portrait', rotation: 0, scale: 1 });
    expect(fitToRect({ x1: 7, y1: 3, x2: 7, y2: 3 }, landscapeRect)).toEqual({ scale: 1, offsetX: -2, offsetY: 2 });
  });

  it('scales content to the padded rectangle and centres it', () => {
    const fit = fitToRect({ x1: 10, y1: 10, x2: 110, y2: 60 }, { x1: 0, y1: 0, x2: 210, y2: 210 }, 5);
    expect(fit.scale).toBe(2);
    expect([10 * fit.scale + fit.offsetX, 60 * fit.scale + fit.offsetY]).toEqual([5, 155]);
  });
});

describe('fitTextWithEllipsis', () => {
  const width = (s: string) => s.length;
  it.each([
    ['fits', 'Cavo', 10, 'Cavo'],
    ['cut at the longest prefix', 'Matrice video', 8, 'Matrice…'],
    ['trailing blanks removed before the ellipsis', 'Uscita    lato', 9, 'Uscita…'],
    ['first character does not fit', 'Proiettore', 1, '…'],
    ['nothing fits at all', 'Proiettore', 0, '…'],
  ])('%s', (_name, text, max, expected) => {
    const result = fitTextWithEllipsis(text, max, width);
    expect(result).toBe(expected);
    if (result !== '…') expect(width(result)).toBeLessThanOrEqual(max);
  });
});
