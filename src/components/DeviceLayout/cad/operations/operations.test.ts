import { describe, expect, it } from 'vitest';
import type { BoxGeometry, CadGeometry } from '../geometry';
import { alignItems } from './alignItems';
import { distributeItems } from './distributeItems';
import { mirrorItems } from './mirrorItems';
import { reorderItems } from './reorderItems';
import { rotateItems } from './rotateItems';
import { scaleItems } from './scaleItems';
import { setItemsPosition } from './setItemsPosition';
import { setItemsRotation } from './setItemsRotation';

const box = (x: number, y: number, width: number, height: number, rotation = 0): BoxGeometry => ({ kind: 'box', x, y, width, height, rotation, mirrorX: false, mirrorY: false, depth: null });
const pts = (...xy: number[]): CadGeometry => ({ kind: 'points', points: xy.reduce<Array<{ x: number; y: number }>>((a, v, i) => (i % 2 ? [...a.slice(0, -1), { x: a[a.length - 1].x, y: v }] : [...a, { x: v, y: 0 }]), []), closed: false });

describe('geometry operations', () => {
  it('setting the rotation of one box at 30° to 90° turns it 60° about its own centre', () => {
    const [out] = setItemsRotation([{ id: 'a', geometry: box(0, 0, 40, 20, 30) }], 90);
    expect(out.geometry).toMatchObject({ x: 0, y: 0, width: 40, height: 20, rotation: 90 });
  });

  it('scaling a box at 90° by 2 in x doubles its height, not its width', () => {
    const [out] = scaleItems([{ id: 'a', geometry: box(0, 0, 40, 20, 90) }], 2, 1);
    expect(out.geometry).toMatchObject({ width: 40, height: 40 });
  });

  it('a box at 30° scales both sides by the mean factor', () => {
    const [out] = scaleItems([{ id: 'a', geometry: box(0, 0, 40, 20, 30) }], 2, 1);
    expect(out.geometry).toMatchObject({ width: 60, height: 30 });
  });

  it.each([
    ['left', [0, 0]],
    ['right', [60, 50]],
    ['centerX', [27.5, 22.5]],
  ] as const)('align %s moves each item to the target', (mode, xs) => {
    const out = alignItems([{ id: 'a', geometry: box(0, 0, 50, 10) }, { id: 'b', geometry: pts(50, 20, 110, 20) }], mode);
    expect(out.map((o) => (o.geometry.kind === 'box' ? o.geometry.x : o.geometry.points[0].x))).toEqual(xs);
  });

  it('distributing three items leaves equal gaps from the first one on; two stay', () => {
    const items = [{ id: 'a', geometry: box(0, 0, 10, 10) }, { id: 'c', geometry: box(90, 0, 10, 10) }, { id: 'b', geometry: box(20, 0, 20, 10) }];
    expect(distributeItems(items, 'x').map((o) => (o.geometry as BoxGeometry).x)).toEqual([0, 90, 40]);
    expect(distributeItems(items.slice(0, 2), 'x')).toEqual(items.slice(0, 2));
  });

  it('the position is set by the group bounds, top-left or centre, on the given axes', () => {
    const items = [{ id: 'a', geometry: box(10, 10, 10, 10) }, { id: 'b', geometry: box(30, 30, 10, 10) }];
    expect(setItemsPosition(items, { x: 0 }, 'topLeft').map((o) => [(o.geometry as BoxGeometry).x, (o.geometry as BoxGeometry).y])).toEqual([[0, 10], [20, 30]]);
    expect((setItemsPosition(items, { x: 0, y: 0 }, 'center')[0].geometry as BoxGeometry).x).toBe(-15);
  });

  it.each([
    ['forward on the topmost changes nothing', ['c'], 'forward', []],
    ['forward swaps with the next one above', ['a'], 'forward', [{ id: 'b', z: 0 }, { id: 'a', z: 1 }, { id: 'c', z: 2 }]],
    ['front moves the selected to the top in their order', ['a', 'b'], 'front', [{ id: 'c', z: 0 }, { id: 'a', z: 1 }, { id: 'b', z: 2 }]],
    ['backward on two neighbours keeps them together', ['b', 'c'], 'backward', [{ id: 'b', z: 0 }, { id: 'c', z: 1 }, { id: 'a', z: 2 }]],
  ] as const)('%s', (_name, selected, mode, updates) => {
    const all = [{ id: 'a', z: null }, { id: 'b', z: null }, { id: 'c', z: null }];
    expect(reorderItems(all, selected, mode)).toEqual(updates);
  });

  it('devices with a z sort above those without, whatever the list order', () => {
    expect(reorderItems([{ id: 'a', z: 5 }, { id: 'b', z: null }], ['b'], 'front')).toEqual([{ id: 'a', z: 0 }, { id: 'b', z: 1 }]);
  });
});

describe('properties of turning and mirroring', () => {
  // A small seeded generator: a failure replays from its seed.
  const random = (seed: number) => () => ((seed = (seed * 16807) % 2147483647) - 1) / 2147483646;
  const close = (a: CadGeometry, b: CadGeometry) => {
    if (a.kind === 'box' && b.kind === 'box') {
      const dr = Math.abs(((a.rotation - b.rotation + 540) % 360) - 180);
      return Math.abs(a.x - b.x) < 1e-9 && Math.abs(a.y - b.y) < 1e-9 && dr < 1e-9 && a.mirrorX === b.mirrorX && a.mirrorY === b.mirrorY;
    }
    return a.kind === 'points' && b.kind === 'points' && a.points.every((p, i) => Math.hypot(p.x - b.points[i].x, p.y - b.points[i].y) < 1e-9);
  };

  it('turning by a then by −a, and mirroring twice, give the geometry back within 1e-9', () => {
    const next = random(42);
    for (let run = 0; run < 200; run += 1) {
      const items = [
        { id: 'b', geometry: box(next() * 1000, next() * 1000, 1 + next() * 100, 1 + next() * 100, next() * 360) },
        { id: 'p', geometry: pts(next() * 500, next() * 500, next() * 500, next() * 500, next() * 500, next() * 500) },
      ];
      const angle = next() * 720 - 360;
      const pivot = { x: next() * 1000, y: next() * 1000 };
      const back = rotateItems(rotateItems(items, angle, pivot), -angle, pivot);
      back.forEach((o, i) => expect(close(o.geometry, items[i].geometry)).toBe(true));
      for (const axis of ['horizontal', 'vertical'] as const) {
        mirrorItems(mirrorItems(items, axis), axis).forEach((o, i) => expect(close(o.geometry, items[i].geometry)).toBe(true));
      }
    }
  });
});
