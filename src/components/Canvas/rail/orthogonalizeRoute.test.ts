import { describe, expect, it } from 'vitest';
import { orthogonalizeRoute } from './orthogonalizeRoute';

const p = (x: number, y: number) => ({ x, y });
const orthogonal = (points: ReadonlyArray<{ x: number; y: number }>) => points.every((q, i) => i === 0 || q.x === points[i - 1].x || q.y === points[i - 1].y);

describe('orthogonalizeRoute', () => {
  it('removes a 10-long jog in the middle of an orthogonal route', () => {
    const route = [p(0, 0), p(0, 50), p(100, 50), p(100, 60), p(200, 60), p(200, 150)];
    const result = orthogonalizeRoute(route);
    expect(result).toEqual([p(0, 0), p(0, 60), p(200, 60), p(200, 150)]);
  });

  it('keeps a jog whose neighbours are both end runs', () => {
    const route = [p(0, 0), p(100, 0), p(100, 10), p(200, 10)];
    expect(orthogonalizeRoute(route)).toEqual(route);
  });

  it('turns slanted runs into horizontal and vertical ones between the same ends', () => {
    for (let seed = 1; seed <= 25; seed += 1) {
      const route = Array.from({ length: 3 + (seed % 5) }, (_, i) => p(((i * 97 * seed) % 400) - 200, ((i * 61 + seed * 13) % 300) - 150));
      const result = orthogonalizeRoute(route);
      expect(result[0]).toEqual(route[0]);
      expect(result.at(-1)).toEqual(route.at(-1));
      expect(orthogonal(result)).toBe(true);
    }
  });
});
