import { describe, expect, it } from 'vitest';
import type { DrawingElement } from './drawingModel';
import { alignElements, canLinkTwins, centreSelection, distributeElements, linkTwins, mirrorCopies, unlinkTwins } from './elementArrangement';
import { dragSelection } from './elementGeometry';

const box = (id: string, x: number, y: number, w = 0.1): DrawingElement => ({ id, kind: 'rect', x, y, w, h: 0.1 });
const led = (id: string, x: number, y: number): DrawingElement => ({ id, kind: 'led', x, y });
const round = (els: DrawingElement[]) => els.map((e) => ({ id: e.id, x: Math.round((e as { x: number }).x * 1000) / 1000, y: Math.round((e as { y: number }).y * 1000) / 1000 }));
const three = [box('a', 0.1, 0.1), box('b', 0.5, 0.3, 0.2), led('c', 0.3, 0.8)];
const ids = ['a', 'b', 'c'];

describe('arranging drawing elements', () => {
  it.each([
    ['left', [0.1, 0.1, 0.1], [0.1, 0.3, 0.8]],
    ['right', [0.6, 0.5, 0.7], [0.1, 0.3, 0.8]],
    ['centerX', [0.3, 0.25, 0.35], [0.1, 0.3, 0.8]],
    ['bottom', [0.1, 0.5, 0.3], [0.7, 0.7, 0.8]],
  ] as const)('aligns boxes and a light on %s by their bounds', (mode, xs, ys) => {
    const got = round(alignElements(three, ids, mode));
    expect(got.map((e) => e.x)).toEqual(xs);
    expect(got.map((e) => e.y)).toEqual(ys);
  });

  it('distributes centres evenly between the outer two, and leaves fewer than three alone', () => {
    const row = [led('a', 0.1, 0.5), led('b', 0.2, 0.5), led('c', 0.9, 0.5)];
    expect(round(distributeElements(row, ['c', 'a', 'b'], 'x')).map((e) => e.x)).toEqual([0.1, 0.5, 0.9]);
    expect(distributeElements(row, ['a', 'b'], 'x')).toEqual(row);
  });

  it('centres the selection as one group and leaves the rest', () => {
    const got = round(centreSelection(three, ['a', 'b'], 'x'));
    // Bounds 0.1..0.7 → centred 0.2..0.8.
    expect(got.map((e) => e.x)).toEqual([0.2, 0.6, 0.3]);
  });

  it('mirrors copies of non-port elements without links, and links and unlinks two of a kind so the twin follows', () => {
    const withPort = [...three, { id: 'p', kind: 'port', portId: 'lan1', x: 0.2, y: 0.2 } as DrawingElement];
    const { elements, copies } = mirrorCopies(withPort, ['a', 'p'], 'x');
    expect(copies).toHaveLength(1);
    const copy = elements.find((e) => e.id === copies[0])!;
    expect(round([copy])[0]).toMatchObject({ x: 0.8, y: 0.1 });
    expect(copy.mirrorLinkId).toBeUndefined();

    expect(canLinkTwins(three[0], three[2])).toBe(false);
    expect(canLinkTwins(three[0], three[1])).toBe(true);
    const linked = linkTwins(three, 'a', 'b', 'x');
    expect(canLinkTwins(linked[0], linked[1])).toBe(false);
    expect(round(dragSelection(linked, ['a'], 0, 0.2))[1]).toEqual({ id: 'b', x: 0.7, y: 0.3 });
    expect(unlinkTwins(linked, ['a', 'b'])).toEqual(three);
  });
});
