import { describe, expect, it } from 'vitest';
import type { ShapeLayer } from './portGlyphLayers';
import {
  alignLayers,
  centreOnPort,
  distributeLayers,
  layerBox,
  linkChoice,
  linkLayers,
  mirrorCopies,
  moveLayerInOrder,
  newShapeLayer,
  removeLayer,
  snapMm,
  startingLayers,
  updateLayer,
} from './shapeLayerEdits';
import { COALESCE_MS, emptyHistory, pushFieldEdit, pushSnapshot, redoStep, undoStep } from './editHistory';

const rect = (id: string, x: number, y = 0, extra: Partial<ShapeLayer> = {}): ShapeLayer => ({ id, kind: 'rect', xMm: x, yMm: y, widthMm: 4, heightMm: 2, ...extra });
const positions = (layers: ShapeLayer[]) => layers.map((l) => [l.id, l.xMm, l.yMm]);

describe('snapping and new layers', () => {
  it.each([
    [1.04, 1],
    [1.06, 1.1],
    [-0.04, 0],
    [0.1 + 0.2, 0.3],
    [-2.35, -2.3],
  ])('%s mm snaps to %s', (value, expected) => {
    expect(snapMm(value)).toBe(expected);
    expect(Object.is(snapMm(value), -0)).toBe(false);
  });

  it.each([
    ['rect', { widthMm: 12, heightMm: 8, topWidthMm: 6, rx: 1, color: '#94a3b8', borderColor: '#0f172a', borderWidth: 0.5 }],
    ['circle', { widthMm: 10, rx: 0 }],
    ['trapezoid', { widthMm: 12, topWidthMm: 6, rx: 0 }],
    ['text', { text: 'TXT', sizeMm: 3, color: '#e2e8f0' }],
    ['line', { x1Mm: -5, y1Mm: 0, x2Mm: 5, y2Mm: 0, strokeWidthMm: 0.5, color: '#94a3b8' }],
  ] as const)('a new %s is centred with its defaults and a fresh id', (kind, fields) => {
    const a = newShapeLayer(kind);
    expect(a).toMatchObject({ kind, ...fields });
    if (kind !== 'line') expect(a).toMatchObject({ xMm: 0, yMm: 0 });
    expect(newShapeLayer(kind).id).not.toBe(a.id);
  });
});

describe('starting layers', () => {
  const base = { id: 't', label: 'T', connector: 'X', shortLabel: 'T', color: '#ff0000' };
  it.each([
    ['without shape: a 10 mm circle in the type colour with a dark border', base, [{ kind: 'circle', widthMm: 10, color: '#ff0000', borderColor: '#0f172a', borderWidth: 0.5 }]],
    ['a simple rectangle as one layer', { ...base, shape: { kind: 'rect' as const, widthMm: 6, heightMm: 3, color: '#00ff00' } }, [{ kind: 'rect', widthMm: 6, heightMm: 3, color: '#00ff00' }]],
    ['its own composite layers as they are', { ...base, shape: { kind: 'composite' as const, layers: [rect('a', 1), { id: 'b', kind: 'line', x1Mm: 1 }] } }, [{ id: 'a', kind: 'rect', xMm: 1 }, { id: 'b', kind: 'line', x1Mm: 1 }]],
  ])('%s', (_case, type, expected) => {
    const layers = startingLayers(type);
    expect(layers).toHaveLength(expected.length);
    expected.forEach((fields, i) => expect(layers[i]).toMatchObject(fields));
  });
});

describe('mirror links', () => {
  it('two linked rectangles on axis x: moving one to x 3 mm moves the other to x −3 mm, keeping its own size', () => {
    const linked = linkLayers([rect('a', 1, 2), rect('b', 7, 5, { widthMm: 9 })], ['a', 'b'], 'x');
    expect(positions(linked)).toEqual([['a', 1, 2], ['b', -1, 2]]);
    const moved = updateLayer(linked, 'a', { xMm: 3, yMm: 4 });
    expect(positions(moved)).toEqual([['a', 3, 4], ['b', -3, 4]]);
    expect(moved[1].widthMm).toBe(9);
    // The twin drives the first one just the same.
    expect(positions(updateLayer(moved, 'b', { xMm: 2 }))).toEqual([['a', -2, 4], ['b', 2, 4]]);
  });

  it('a linked line on axis y mirrors both ends vertically', () => {
    const line = (id: string): ShapeLayer => ({ id, kind: 'line', x1Mm: 0, y1Mm: 0, x2Mm: 0, y2Mm: 0 });
    const linked = linkLayers([line('a'), line('b')], ['a', 'b'], 'y');
    const moved = updateLayer(linked, 'a', { x1Mm: 1, y1Mm: 2, x2Mm: 3, y2Mm: 4 });
    expect(moved[1]).toMatchObject({ x1Mm: 1, y1Mm: -2, x2Mm: 3, y2Mm: -4 });
  });

  it.each([
    ['two of one kind', [rect('a', 0), rect('b', 0)], ['a', 'b'], 'link'],
    ['different kinds', [rect('a', 0), { id: 'b', kind: 'circle' } as ShapeLayer], ['a', 'b'], 'refused'],
    ['three layers', [rect('a', 0), rect('b', 0), rect('c', 0)], ['a', 'b', 'c'], 'refused'],
    ['already linked to each other', [rect('a', 0, 0, { mirrorLinkId: 'b', mirrorAxis: 'x' }), rect('b', 0, 0, { mirrorLinkId: 'a', mirrorAxis: 'x' })], ['a', 'b'], 'unlink'],
  ] as const)('link choice for %s: %s', (_case, layers, ids, expected) => {
    expect(linkChoice(layers, ids)).toBe(expected);
  });

  it('removing a linked layer frees its twin; the last layer cannot be removed', () => {
    const linked = linkLayers([rect('a', 1), rect('b', 0), rect('c', 0)], ['a', 'b'], 'x');
    const left = removeLayer(linked, 'a');
    expect(left.map((l) => l.id)).toEqual(['b', 'c']);
    expect(left[0].mirrorLinkId).toBeUndefined();
    const one = [rect('only', 0)];
    expect(removeLayer(one, 'only')).toEqual(one);
  });

  it('mirror copies are negated, unlinked, new, and turned the other way', () => {
    const source = linkLayers([rect('a', 2, 3, { rotationDeg: 30 }), rect('b', 0)], ['a', 'b'], 'x');
    const { layers, copyIds } = mirrorCopies(source, ['a'], 'y');
    expect(layers).toHaveLength(3);
    expect(copyIds).toHaveLength(1);
    expect(layers[2]).toMatchObject({ id: copyIds[0], xMm: 2, yMm: -3, rotationDeg: -30 });
    expect(layers[2].mirrorLinkId).toBeUndefined();
  });
});

describe('order, alignment and distribution', () => {
  it('swaps with a neighbour and stays put at the ends', () => {
    const layers = [rect('a', 0), rect('b', 0), rect('c', 0)];
    expect(moveLayerInOrder(layers, 'b', 1).map((l) => l.id)).toEqual(['a', 'c', 'b']);
    expect(moveLayerInOrder(layers, 'b', -1).map((l) => l.id)).toEqual(['b', 'a', 'c']);
    expect(moveLayerInOrder(layers, 'a', -1).map((l) => l.id)).toEqual(['a', 'b', 'c']);
    expect(moveLayerInOrder(layers, 'c', 1).map((l) => l.id)).toEqual(['a', 'b', 'c']);
  });

  it('boxes: a trapezoid is as wide as its wider edge, a circle its diameter, a text its point', () => {
    expect(layerBox({ id: 't', kind: 'trapezoid', xMm: 1, yMm: 0, widthMm: 4, topWidthMm: 10, heightMm: 2 })).toEqual({ left: -4, right: 6, top: -1, bottom: 1 });
    expect(layerBox({ id: 'c', kind: 'circle', xMm: 0, yMm: 0, widthMm: 6, heightMm: 1 })).toEqual({ left: -3, right: 3, top: -3, bottom: 3 });
    expect(layerBox({ id: 'x', kind: 'text', xMm: 2, yMm: -1, sizeMm: 9 })).toEqual({ left: 2, right: 2, top: -1, bottom: -1 });
  });

  // a spans -2..2, b 3..7 (width 4); c is a circle of 6 at y 4.
  const three = [rect('a', 0, 0), rect('b', 5, 1), { id: 'c', kind: 'circle', xMm: 1, yMm: 4, widthMm: 6 } as ShapeLayer];
  it.each([
    ['left', ['a', 'b'], [['a', 0, 0], ['b', 0, 1]]],
    ['right', ['a', 'b'], [['a', 5, 0], ['b', 5, 1]]],
    ['centerX', ['a', 'b'], [['a', 2.5, 0], ['b', 2.5, 1]]],
    ['top', ['a', 'c'], [['a', 0, 0], ['c', 1, 2]]],
    ['bottom', ['a', 'c'], [['a', 0, 6], ['c', 1, 4]]],
    ['centerY', ['a', 'c'], [['a', 0, 2], ['c', 1, 2]]],
  ] as const)('align %s', (mode, ids, expected) => {
    const result = alignLayers(three, ids, mode);
    expect(positions(result.filter((l) => (ids as readonly string[]).includes(l.id)))).toEqual(expected);
  });

  it('align needs two layers; centring moves the common box onto the port point; distribute spaces three centres evenly', () => {
    expect(alignLayers(three, ['a'], 'left')).toEqual(three);
    expect(positions(centreOnPort(three, ['a', 'b'], 'horizontal')).slice(0, 2)).toEqual([['a', -2.5, 0], ['b', 2.5, 1]]);
    expect(positions(centreOnPort(three, ['a', 'c'], 'vertical')).filter(([id]) => id !== 'b')).toEqual([['a', 0, -3], ['c', 1, 1]]);
    const spread = distributeLayers([rect('a', 0), rect('b', 9), rect('c', 1), rect('d', 20)], ['a', 'b', 'c'], 'x');
    expect(positions(spread)).toEqual([['a', 0, 0], ['b', 9, 0], ['c', 4.5, 0], ['d', 20, 0]]);
  });
});

describe('shape history', () => {
  const v1 = [rect('a', 1)];
  const v2 = [rect('a', 2)];
  const v3 = [rect('a', 3)];

  it('undo gives back the list before a step and redo the one after; a new step clears redo', () => {
    const h = pushSnapshot(pushSnapshot(emptyHistory<ReadonlyArray<ShapeLayer>>(), v1), v2);
    const back = undoStep(h, v3)!;
    expect(back.value).toBe(v2);
    const forward = redoStep(back.history, back.value)!;
    expect(forward.value).toBe(v3);
    expect(pushSnapshot(back.history, v2).redo).toEqual([]);
    expect(undoStep(emptyHistory<ReadonlyArray<ShapeLayer>>(), v1)).toBeNull();
    expect(redoStep(emptyHistory<ReadonlyArray<ShapeLayer>>(), v1)).toBeNull();
  });

  it.each([
    ['same fields within 600 ms share one step', 'a:xMm', COALESCE_MS, 1],
    ['a pause longer than 600 ms starts a step', 'a:xMm', COALESCE_MS + 1, 2],
    ['another field starts a step', 'a:yMm', 10, 2],
  ])('%s', (_case, secondKey, gap, steps) => {
    const first = pushFieldEdit(emptyHistory<ReadonlyArray<ShapeLayer>>(), v1, 'a:xMm', 1000);
    expect(pushFieldEdit(first, v2, secondKey, 1000 + gap).undo).toHaveLength(steps);
  });

  it('a pointer press between two field edits keeps them apart', () => {
    const h = pushFieldEdit(pushSnapshot(pushFieldEdit(emptyHistory<ReadonlyArray<ShapeLayer>>(), v1, 'a:xMm', 0), v2), v3, 'a:xMm', 10);
    expect(h.undo).toEqual([v1, v2, v3]);
  });
});
