import { describe, expect, it } from 'vitest';
import { seededRandom } from '../../../utils/seededRandom';
import type { Point, Rect } from '../../../routing/types';
import { segmentRect } from './layoutObstacles';
import { routeLayoutCable, thinRoute } from './routeLayoutCable';

describe('thinning a traced route', () => {
  it.each([
    ['duplicates and points closer than 0.01 go', [{ x: 0, y: 0 }, { x: 0.004, y: 0.003 }, { x: 0, y: 10 }, { x: 0, y: 10 }, { x: 5, y: 10 }], [{ x: 0, y: 0 }, { x: 0, y: 10 }, { x: 5, y: 10 }]],
    ['a point that only continues a straight run goes', [{ x: 0, y: 0 }, { x: 0, y: 5 }, { x: 0, y: 10 }, { x: 5, y: 10 }, { x: 9, y: 10 }], [{ x: 0, y: 0 }, { x: 0, y: 10 }, { x: 9, y: 10 }]],
    ['a point where the run turns back stays', [{ x: 0, y: 0 }, { x: 0, y: 10 }, { x: 0, y: 4 }], [{ x: 0, y: 0 }, { x: 0, y: 10 }, { x: 0, y: 4 }]],
    ['the end stays when a bend lies next to it', [{ x: 0, y: 0 }, { x: 10, y: 0 }, { x: 10, y: 0.005 }], [{ x: 0, y: 0 }, { x: 10, y: 0.005 }]],
  ])('%s', (_name, points, expected) => {
    expect(thinRoute(points)).toEqual(expected);
  });

  it('between two points with nothing in the way gives the direct orthogonal path', () => {
    expect(routeLayoutCable({ x: 0, y: 0 }, { x: 100, y: 50 }, { wallRects: [], deviceRects: [] })).toEqual([{ x: 0, y: 0 }, { x: 100, y: 0 }, { x: 100, y: 50 }]);
  });
});

describe('automatic routes on random walls', () => {
  const int = (rand: () => number, n: number) => Math.floor(rand() * n);
  it('always run from a to b, axis by axis, with no repeated or collinear middle point', () => {
    const rand = seededRandom(20261217);
    for (let round = 0; round < 300; round += 1) {
      const wallRects: Rect[] = Array.from({ length: int(rand, 40) }, () => {
        const a = { x: int(rand, 600), y: int(rand, 600) };
        const kind = int(rand, 3);
        const b = kind === 0 ? { x: a.x + int(rand, 200), y: a.y } : kind === 1 ? { x: a.x, y: a.y + int(rand, 200) } : { x: int(rand, 600), y: int(rand, 600) };
        return segmentRect(a, b, 6);
      });
      const deviceRects: Rect[] = Array.from({ length: int(rand, 5) }, () => {
        const x = int(rand, 600);
        const y = int(rand, 600);
        return { x1: x, y1: y, x2: x + 40 + int(rand, 80), y2: y + 40 + int(rand, 80) };
      });
      const a: Point = { x: int(rand, 600), y: int(rand, 600) };
      const b: Point = { x: int(rand, 600), y: int(rand, 600) };
      const path = routeLayoutCable(a, b, { wallRects, deviceRects });
      const where = `round ${round}: ${JSON.stringify(path)}`;
      expect(path[0], where).toEqual(a);
      expect(path[path.length - 1], where).toEqual(b);
      for (let i = 1; i < path.length; i += 1) {
        const [p, q] = [path[i - 1], path[i]];
        expect(p.x === q.x || p.y === q.y, where).toBe(true);
        expect(p.x === q.x && p.y === q.y, where).toBe(a.x === b.x && a.y === b.y);
      }
      for (let i = 1; i < path.length - 1; i += 1) {
        const [p, q, r] = [path[i - 1], path[i], path[i + 1]];
        const straightOn = (p.x === q.x && q.x === r.x && Math.sign(q.y - p.y) === Math.sign(r.y - q.y)) || (p.y === q.y && q.y === r.y && Math.sign(q.x - p.x) === Math.sign(r.x - q.x));
        expect(straightOn, where).toBe(false);
      }
    }
  });
});
