import { describe, expect, it } from 'vitest';
import type { DrawingElement } from './drawingModel';
import { dragSelection, elementBounds, mirrorElement, moveElement, removeElements } from './elementGeometry';

const rect = (id: string, x: number, y: number, extra: Partial<DrawingElement> = {}): DrawingElement => ({ id, kind: 'rect', x, y, w: 0.2, h: 0.3, ...extra }) as DrawingElement;
const circle = (id: string, x: number, y: number): DrawingElement => ({ id, kind: 'circle', x, y, r: 0.1 });
const line: DrawingElement = { id: 'l', kind: 'line', x1: 0.1, y1: 0.2, x2: 0.4, y2: 0.1 };
const poly: DrawingElement = { id: 'p', kind: 'polyline', points: [{ x: 0.1, y: 0.1 }, { x: 0.3, y: 0.5 }] };

const near = (value: unknown, expected: unknown) => expect(JSON.parse(JSON.stringify(value, (_k, v) => (typeof v === 'number' ? Math.round(v * 1e9) / 1e9 : v)))).toEqual(expected);

describe('element geometry', () => {
  it.each([
    ['a box', rect('r', 0.1, 0.2), { x1: 0.1, y1: 0.2, x2: 0.3, y2: 0.5 }, { x: 0.7, y: 0.2 }, { x: 0.1, y: 0.5 }],
    ['a point element', circle('c', 0.25, 0.4), { x1: 0.25, y1: 0.4, x2: 0.25, y2: 0.4 }, { x: 0.75, y: 0.4 }, { x: 0.25, y: 0.6 }],
  ])('bounds and mirrors %s about either centre line', (_name, el, bounds, mirroredX, mirroredY) => {
    near(elementBounds(el), bounds);
    near({ x: (mirrorElement(el, 'x') as { x: number }).x, y: (mirrorElement(el, 'x') as { y: number }).y }, mirroredX);
    near({ x: (mirrorElement(el, 'y') as { x: number }).x, y: (mirrorElement(el, 'y') as { y: number }).y }, mirroredY);
  });

  it('moves a line by both ends and a polyline by every point, and mirrors their coordinates', () => {
    near(moveElement(line, 0.1, 0.1), { ...line, x1: 0.2, y1: 0.3, x2: 0.5, y2: 0.2 });
    near(moveElement(poly, 0.1, -0.1), { ...poly, points: [{ x: 0.2, y: 0 }, { x: 0.4, y: 0.4 }] });
    near(mirrorElement(line, 'x'), { ...line, x1: 0.9, x2: 0.6 });
    near(mirrorElement(poly, 'y'), { ...poly, points: [{ x: 0.1, y: 0.9 }, { x: 0.3, y: 0.5 }] });
    expect(elementBounds(line)).toEqual({ x1: 0.1, y1: 0.1, x2: 0.4, y2: 0.2 });
  });

  it('keeps a single dragged box inside the face, lets a circle past the edge and moves a selection together without limit', () => {
    const start = [rect('r', 0.7, 0.6), circle('c', 0.9, 0.5)];
    near(dragSelection(start, ['r'], 0.5, 0.5)[0], { ...start[0], x: 0.8, y: 0.7 });
    near(dragSelection(start, ['c'], 0.5, 0)[1], { ...start[1], x: 1.4 });
    near(dragSelection(start, ['r', 'c'], 0.5, 0).map((e) => (e as { x: number }).x), [1.2, 1.4]);
  });

  it('brings a linked twin to the mirrored place of a dragged element, its own size kept, and unlinks it when its partner goes', () => {
    const a = rect('a', 0.1, 0.2, { mirrorLinkId: 'b', mirrorAxis: 'x' });
    const b = rect('b', 0.7, 0.2, { mirrorLinkId: 'a', mirrorAxis: 'x', w: 0.1, color: '#ff0000' } as Partial<DrawingElement>);
    const [, twin] = dragSelection([a, b], ['a'], 0.1, 0.1);
    near(twin, { ...b, x: 0.7, y: 0.3 });
    expect(removeElements([a, b], new Set(['a']))).toEqual([{ id: 'b', kind: 'rect', x: 0.7, y: 0.2, w: 0.1, h: 0.3, color: '#ff0000' }]);
  });
});
