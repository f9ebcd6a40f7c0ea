import { describe, expect, it } from 'vitest';
import { chooseRackPaper, ellipsizeToWidth, fitRackLabel, rackDrawingScale, rackDrawingSize, rackFooterText, rackSheetNumber } from './rackPrint';

describe('the size and scale of a rack sheet', () => {
  it('puts the widened schema column beside the drawing, and casters below', () => {
    expect(rackDrawingSize({ totalU: 42 }, 240)).toEqual({ widthPx: 240 * 1.15 + 16 + 482.6 * 0.45, heightPx: (42 * 44.45 + 80) * 0.45 });
    expect(rackDrawingSize({ totalU: 42, capStyle: 'ruote' }, 240).heightPx - rackDrawingSize({ totalU: 42 }, 240).heightPx).toBeCloseTo(18.4, 9);
  });

  it('labels a free fit "≈ 1:n" and a standard one with the next value of the series', () => {
    const size = { widthPx: (1000 * 96) / 25.4, heightPx: (1000 * 96) / 25.4 }; // 1000 mm of paper each way
    const free = rackDrawingScale(size, { width: 250, height: 500 }, false);
    expect(free.scale).toBeCloseTo(0.25, 9);
    expect(free.scaleLabel).toBe(`≈ 1:${Math.round(1 / ((0.25 * 0.45) / (96 / 25.4)))}`);
    const standard = rackDrawingScale(size, { width: 250, height: 500 }, true);
    expect(standard.denominator).toBe(50);
    expect(standard.scaleLabel).toBe('1:50');
    expect(rackDrawingScale({ widthPx: 10, heightPx: 10 }, { width: 250, height: 500 }, false).scale).toBe(1);
  });

  it('prints on A3 landscape without a plan, and takes portrait only when it beats landscape by more than 3%', () => {
    const tall = rackDrawingSize({ totalU: 60 }, 240);
    expect(chooseRackPaper(tall, 'compact', null, 30)).toMatchObject({ reserve: 'none', geometry: { paper: 'A3', orientation: 'landscape' } });
    const auto = chooseRackPaper(tall, 'compact', { paper: 'A3', orientation: 'auto' }, 30);
    const landscape = chooseRackPaper(tall, 'compact', { paper: 'A3', orientation: 'landscape' }, 30);
    const portrait = chooseRackPaper(tall, 'compact', { paper: 'A3', orientation: 'portrait' }, 30);
    expect(auto.geometry.orientation).toBe(portrait.scale > landscape.scale * 1.03 ? 'portrait' : 'landscape');
    expect(['right', 'top']).toContain(auto.reserve);
  });

  it('numbers sheets R-001 and writes the multi-sheet footer', () => {
    expect([rackSheetNumber(0), rackSheetNumber(11)]).toEqual(['R-001', 'R-012']);
    expect(rackFooterText('R-002', 4, 4, '1:20', 'A3')).toBe('R-002 · Foglio 4 di 4 · CAD Scala 1:20 · A3');
  });
});

describe('fitting a rack label', () => {
  it('prints a 1U drawer with five contents (three lines of room) as its name and one joined line', () => {
    const lines = fitRackLabel(8, 'Cassetto', ['a', 'b', 'c', 'd', 'e']);
    expect(lines.map((l) => [l.text, l.bold])).toEqual([
      ['Cassetto', true],
      ['a, b, c, d, e', false],
    ]);
    expect(lines[0].offsetMm).toBeCloseTo(-lines[1].offsetMm, 9);
  });

  it.each([
    ['no contents', 10, [], ['N']],
    ['room for all', 10, ['a', 'b'], ['N', 'a', 'b']],
    ['one line only', 2, ['a', 'b'], ['N: a, b']],
  ])('%s', (_name, height, contents, texts) => {
    expect(fitRackLabel(height, 'N', contents).map((l) => l.text)).toEqual(texts);
  });

  it('ends a label wider than its cell with "…", and gives nothing when not one character fits', () => {
    const measure = (s: string) => s.length;
    expect(ellipsizeToWidth(measure, 'short', 10)).toBe('short');
    expect(ellipsizeToWidth(measure, 'a long label', 6)).toBe('a lon…');
    expect(ellipsizeToWidth(measure, 'abc', 1)).toBe('');
  });
});
