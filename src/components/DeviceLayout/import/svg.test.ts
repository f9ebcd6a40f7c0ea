import { describe, expect, it } from 'vitest';
import type { PolylineEntity } from '../drawing/model';
import { rasterTargetSize } from './raster';
import { parseSvgText, parseSvgTransform } from './svg';
import { parseSvgPath } from './svgPath';

const svg = (root: string, body: string) => parseSvgText(`<svg xmlns="http://www.w3.org/2000/svg" ${root}>${body}</svg>`, 'a.svg');

describe('the stored size of a raster', () => {
  it.each([
    [6000, 3000, 6000, 3000, false],
    [12000, 5000, 6000, 2500, true],
    [6001, 3000, 6000, 3000, true],
    [3000, 6001, 3000, 6000, true],
  ])('%i × %i is stored as %i × %i', (w, h, ew, eh, scaled) => {
    expect(rasterTargetSize(w, h)).toEqual({ width: ew, height: eh, scaled });
  });
});

describe('SVG import', () => {
  it.each([
    ['a viewBox with width and height scales', 'viewBox="0 0 100 50" width="200" height="100"', [20, 20]],
    ['a width in millimetres reads its number', 'viewBox="0 0 100 50" width="200mm" height="100mm"', [20, 20]],
    ['without width only the origin moves', 'viewBox="5,5,100,50"', [5, 5]],
    ['without viewBox nothing changes', 'width="200" height="100"', [10, 10]],
  ])('%s', (_name, root, [x, y]) => {
    const { vectorEntities } = svg(root, '<line x1="10" y1="10" x2="20" y2="10"/>');
    expect(vectorEntities[0]).toMatchObject({ kind: 'line', x1: x, y1: y });
  });

  it('keeps circles under a uniform scale and flattens them under a non-uniform one', () => {
    const uniform = svg('', '<g transform="scale(2)"><circle cx="5" cy="5" r="3"/></g>').vectorEntities[0];
    expect(uniform).toEqual({ kind: 'circle', layer: '0', cx: 10, cy: 10, r: 6 });
    const stretched = svg('', '<g transform="scale(2, 1)"><circle cx="5" cy="5" r="3"/></g>').vectorEntities[0] as PolylineEntity;
    expect(stretched).toMatchObject({ kind: 'polyline', closed: true });
    expect(stretched.points).toHaveLength(32);
    expect(stretched.points[0]).toEqual({ x: 16, y: 5 });
  });

  it('turns groups into layers by label, then id, and skips definitions', () => {
    const result = parseSvgText(
      `<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape">
        <defs><rect width="5" height="5"/></defs>
        <g inkscape:label="Muri" id="layer1"><rect x="0" y="0" width="10" height="5"/></g>
        <g id="Porte"><g><polygon points="0,0 1,0 1,1"/></g></g>
        <text x="1" y="2" transform="rotate(90)">Sala</text>
      </svg>`,
      'b.svg',
    );
    expect(result.layers.map((l) => l.name)).toEqual(['Muri', 'Porte']);
    expect(result.vectorEntities.map((e) => `${e.kind}:${e.layer}`)).toEqual(['polyline:Muri', 'polyline:Porte', 'text:0']);
    expect(result.vectorEntities[2]).toMatchObject({ value: 'Sala', height: 12, rotation: 90 });
  });

  it('says when the file is not well-formed', () => {
    expect(() => parseSvgText('<svg><g></svg>', 'rotto.svg')).toThrow('SVG non valido: "rotto.svg" non è un XML ben formato.');
  });

  it('composes transforms left to right', () => {
    expect(parseSvgTransform('translate(10 5) scale(2)')).toEqual([2, 0, 0, 2, 10, 5]);
    const rotated = parseSvgTransform('rotate(90 10 10)');
    expect(rotated.map((n) => Math.round(n * 1e9) / 1e9)).toEqual([0, 1, -1, 0, 20, 0]);
    expect(parseSvgTransform('matrix(1 2 3)')).toEqual([1, 0, 0, 1, 0, 0]);
  });
});

describe('SVG path flattening', () => {
  it('reads relative and implicit commands and closes subpaths', () => {
    const [sub] = parseSvgPath('m10 10 20 0 v10 h-20 z');
    expect(sub).toEqual({ closed: true, points: [{ x: 10, y: 10 }, { x: 30, y: 10 }, { x: 30, y: 20 }, { x: 10, y: 20 }, { x: 10, y: 10 }] });
  });

  it.each([
    ['cubic', 'M0 0 C0 10 10 10 10 0', { x: 10, y: 0 }, 17],
    ['smooth cubic reflects the previous control point', 'M0 0 C0 10 10 10 10 0 S20 -10 20 0', { x: 20, y: 0 }, 33],
    ['quadratic', 'M0 0 Q5 10 10 0', { x: 10, y: 0 }, 17],
    ['arc', 'M0 0 A5 5 0 0 1 10 0', { x: 10, y: 0 }, 17],
    ['arc with a zero radius is its end point', 'M0 0 A0 5 0 0 1 10 0', { x: 10, y: 0 }, 2],
  ])('%s: 16 points per segment ending on the end point', (_name, d, end, count) => {
    const [sub] = parseSvgPath(d);
    expect(sub.points).toHaveLength(count);
    const last = sub.points[sub.points.length - 1];
    expect(last.x).toBeCloseTo(end.x, 9);
    expect(last.y).toBeCloseTo(end.y, 9);
  });

  it('takes the upper half for a clockwise half circle in y-down coordinates', () => {
    const [sub] = parseSvgPath('M0 0 A5 5 0 0 1 10 0');
    const middle = sub.points[8];
    expect(middle.x).toBeCloseTo(5, 9);
    expect(middle.y).toBeCloseTo(-5, 9);
  });

  it('stops at an unknown command', () => {
    expect(parseSvgPath('M0 0 L10 0 X 5 5 L20 20')[0].points).toEqual([{ x: 0, y: 0 }, { x: 10, y: 0 }]);
  });
});
