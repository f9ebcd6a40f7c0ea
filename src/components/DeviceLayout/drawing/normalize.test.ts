import { describe, expect, it } from 'vitest';
import { entityBounds } from './bounds';
import { buildEntityGrid, findMainContent, queryEntityGrid } from './grid';
import { asDrawing, type VectorEntity } from './model';
import { mergeEntityLayers, normalizeImportResult } from './normalize';

const line = (x1: number, y1: number, x2: number, y2: number, layer = '0'): VectorEntity => ({ kind: 'line', layer, x1, y1, x2, y2 });

describe('normalising an import', () => {
  it('shifts vector content to a margin of 2 % of the horizontal extent', () => {
    const drawing = normalizeImportResult({ sourceType: 'svg', fileName: 'a.svg', layers: [], vectorEntities: [line(100, 0, 1100, 50)] });
    expect([drawing.width, drawing.height]).toEqual([1040, 90]);
    expect(drawing.vectorEntities[0]).toMatchObject({ x1: 20, y1: 20, x2: 1020, y2: 70 });
    expect(drawing.bounds).toEqual({ minX: 0, minY: 0, maxX: 1040, maxY: 90 });
    expect(drawing.id).toMatch(/^drawing-[0-9a-z]+-[0-9a-z]{4}$/);
  });

  it('gives a lone text a 2 × 2 drawing with the text at (1, 1), and an empty file 100 × 100', () => {
    const text: VectorEntity = { kind: 'text', layer: '0', x: 37, y: -5, value: 'A', height: 2.5, rotation: 0 };
    const single = normalizeImportResult({ sourceType: 'dxf', fileName: 't.dxf', layers: [], vectorEntities: [text] });
    expect([single.width, single.height]).toEqual([2, 2]);
    expect(single.vectorEntities[0]).toMatchObject({ x: 1, y: 1 });
    const empty = normalizeImportResult({ sourceType: 'dxf', fileName: 'e.dxf', layers: [], vectorEntities: [] });
    expect([empty.width, empty.height, empty.vectorEntities.length]).toEqual([100, 100, 0]);
  });

  it('appends layers that only entities name, visible, in the next palette colour', () => {
    const layers = mergeEntityLayers([{ name: 'MURI', visible: false, color: '#38bdf8' }], [line(0, 0, 1, 1, 'MURI'), line(0, 0, 1, 1, ''), line(0, 0, 1, 1, 'PORTE')]);
    expect(layers).toEqual([
      { name: 'MURI', visible: false, color: '#38bdf8' },
      { name: '0', visible: true, color: '#f472b6' },
      { name: 'PORTE', visible: true, color: '#facc15' },
    ]);
  });

  it('makes rasters and DWG placeholders without entities, and refuses unknown kinds', () => {
    const raster = normalizeImportResult({ sourceType: 'pdf', width: 6000, height: 4500, dataUrl: 'data:image/jpeg;base64,', mimeType: 'image/jpeg', fileName: 'p.pdf' });
    expect(raster).toMatchObject({ sourceType: 'pdf', width: 6000, height: 4500, name: 'p.pdf', rasterBackground: { mimeType: 'image/jpeg', fileName: 'p.pdf' }, layers: [] });
    const dwg = normalizeImportResult({ sourceType: 'dwg', file: new File([], 'x.DWG'), fileName: 'x.DWG' });
    expect(dwg).toMatchObject({ sourceType: 'dwg', width: 100, height: 100, name: 'x.DWG', vectorEntities: [] });
    expect(() => normalizeImportResult({ sourceType: 'tiff' } as never)).toThrow('normalizeImportResult: nessun normalizzatore per sourceType "tiff"');
  });

  it('reads stored records of older files with defaults', () => {
    const drawing = asDrawing({ id: 'd1', name: 'Piano', sourceType: 'image', width: 10, height: 5, layers: [{ name: 'A' }] });
    expect(drawing).toMatchObject({ id: 'd1', rotation: 0, opacity: 1, vectorEntities: [], rasterBackground: null, layers: [{ name: 'A', visible: true, color: '#38bdf8' }] });
  });
});

describe('entity bounds', () => {
  it.each([
    ['quarter arc from 0 to π/2', { kind: 'arc', layer: '0', cx: 0, cy: 0, r: 1, startAngle: 0, endAngle: Math.PI / 2 }, { minX: 0, minY: 0, maxX: 1, maxY: 1 }],
    ['arc through π and 3π/2 wrapping past 0', { kind: 'arc', layer: '0', cx: 0, cy: 0, r: 1, startAngle: Math.PI * 0.75, endAngle: Math.PI * 0.25 }, { minX: -1, minY: -1, maxX: 1, maxY: Math.sin(Math.PI * 0.75) }],
    ['circle', { kind: 'circle', layer: '0', cx: 5, cy: 5, r: 2 }, { minX: 3, minY: 3, maxX: 7, maxY: 7 }],
    ['text is its insertion point', { kind: 'text', layer: '0', x: 3, y: 4, value: 'x', height: 10, rotation: 0 }, { minX: 3, minY: 4, maxX: 3, maxY: 4 }],
  ] as const)('%s', (_name, entity, expected) => {
    const b = entityBounds(entity as VectorEntity)!;
    for (const key of ['minX', 'minY', 'maxX', 'maxY'] as const) expect(b[key]).toBeCloseTo(expected[key], 9);
  });
});

describe('the entity grid and the main content', () => {
  /** n short lines packed around (x, y), each a tiny square. */
  const cluster = (x: number, y: number, n: number, spread: number): VectorEntity[] =>
    Array.from({ length: n }, (_, i) => line(x + (i % 10) * spread, y + Math.floor(i / 10) * spread, x + (i % 10) * spread + 0.1, y + Math.floor(i / 10) * spread));

  it('finds entities touching a box, content outside the drawing in the border cells', () => {
    const entities = [line(0, 0, 10, 0), line(500, 500, 600, 600), line(-50, -50, -40, -40)];
    const grid = buildEntityGrid(entities, 640, 640);
    expect(queryEntityGrid(grid, { minX: 10, minY: 0, maxX: 20, maxY: 5 })).toEqual([0]);
    expect(queryEntityGrid(grid, { minX: -45, minY: -45, maxX: 0, maxY: 0 })).toEqual([0, 2]);
    expect(queryEntityGrid(grid, { minX: 550, minY: 550, maxX: 560, maxY: 560 })).toEqual([1]);
  });

  it.each([
    ['a nearly as large but tighter cluster wins', 95, 'tight'],
    ['below nine tenths the larger cluster always wins', 89, 'wide'],
  ] as const)('%s', (_name, tightCount, winner) => {
    // The 100-entity cluster is spread wide, the other packed tight and far away.
    const wide = cluster(0, 0, 100, 10);
    const tight = cluster(900, 900, tightCount, 1);
    const main = findMainContent([...wide, ...tight], 1000, 1000)!;
    expect(main.clusterCount).toBe(2);
    if (winner === 'wide') expect(main).toMatchObject({ entityCount: 100, bounds: { minX: 0, minY: 0 } });
    else expect(main).toMatchObject({ entityCount: tightCount, bounds: { minX: 900, minY: 900 } });
  });

  it('gives nothing for no entities or a drawing without size', () => {
    expect(findMainContent([], 10, 10)).toBeNull();
    expect(findMainContent([line(0, 0, 1, 1)], 0, 10)).toBeNull();
  });
});
