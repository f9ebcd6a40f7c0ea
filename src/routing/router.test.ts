import { describe, expect, it } from 'vitest';
import { findOrthogonalPath } from './orthogonalSearch';
import { plainFindOrthogonalPath } from './reference/plainSearch';
import { plainRouteCable, plainRouteCacheKey, resetPlainRouteCache } from './reference/plainRouter';
import { KeyDigest, routeCache } from './routeCache';
import { routeCable } from './router';
import { portStubEnd, resolvePortAnchor, sceneIndex } from './scene';
import type { Point, Rect, RouteSegment, RoutingDevice, RoutingDeviceType } from './types';

const box = (x1: number, y1: number, x2: number, y2: number): Rect => ({ x1, y1, x2, y2 });
const H = (x1: number, x2: number, y: number): RouteSegment => ({ axis: 'H', p1: { x: x1, y }, p2: { x: x2, y } });
const V = (x: number, y1: number, y2: number): RouteSegment => ({ axis: 'V', p1: { x, y: y1 }, p2: { x, y: y2 } });

const searches = [
  ['shipped', findOrthogonalPath],
  ['reference', plainFindOrthogonalPath],
] as const;
const routers = [
  ['shipped', routeCable],
  ['reference', plainRouteCable],
] as const;

function deviceScene(list: Array<{ id: string; x: number; y: number; w?: number; h?: number; rotation?: number; ports?: RoutingDeviceType['ports'] }>) {
  const types = new Map<string, RoutingDeviceType>();
  const devices: RoutingDevice[] = list.map((d) => {
    types.set(d.id, { width: d.w ?? 100, height: d.h ?? 60, ports: d.ports ?? [] });
    return { id: d.id, x: d.x, y: d.y, rotation: d.rotation ?? 0 };
  });
  return sceneIndex(devices, (d) => types.get(d.id));
}

/** True when some run of the route passes through the inside of the box. */
function cutsThrough(points: Point[], r: Rect): boolean {
  for (let i = 0; i + 1 < points.length; i++) {
    const a = points[i];
    const b = points[i + 1];
    const inside = (p: Point) => r.x1 < p.x && p.x < r.x2 && r.y1 < p.y && p.y < r.y2;
    for (let t = 0; t <= 1; t += 0.01) if (inside({ x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t })) return true;
  }
  return false;
}

describe.each(searches)('grid search (%s)', (_, search) => {
  // A box between the ends leaves two detours of equal length, above (y −50) and below (y 50).
  const start = { x: 0, y: 0 };
  const end = { x: 200, y: 0 };
  const obstacle = [box(50, -50, 150, 50)];
  const detourY = (path: Point[]) => path.find((p) => p.y !== 0)?.y;

  it.each([
    ['with no earlier runs, takes the first detour the tie rules give', [], -50],
    ['avoids running on an earlier run (1.5 a unit × 100 > one crossing)', [H(50, 150, -50), V(100, 40, 60)], 50],
    ['prefers 40 units on an earlier run (60) to one crossing (70)', [H(50, 90, -50), V(100, 40, 60)], -50],
    ['prefers one crossing (70) to 50 units on an earlier run (75)', [H(50, 100, -50), V(100, 40, 60)], 50],
  ])('%s', (_name, routed, y) => {
    expect(detourY(search(start, end, obstacle, routed as RouteSegment[]))).toBe(y);
  });

  it('may run along a box outline but never through it', () => {
    const path = search(start, end, obstacle);
    expect(cutsThrough(path, obstacle[0])).toBe(false);
    expect(path[0]).toEqual(start);
    expect(path[path.length - 1]).toEqual(end);
  });

  it('answers the L shape when the end is walled in', () => {
    expect(search({ x: 0, y: 0 }, { x: 100, y: 100 }, [box(50, 50, 150, 150)])).toEqual([
      { x: 0, y: 0 },
      { x: 100, y: 0 },
      { x: 100, y: 100 },
    ]);
  });
});

describe('port stubs', () => {
  const port = { x: 100, y: 30 };
  it.each([
    ['no other end', null, [], 30],
    ['facing end 40 away gets half the gap', { x: 140, y: 30 }, [], 20],
    ['end behind the port', { x: 0, y: 30 }, [], 30],
    ['a grown box 20 in front stops the stub there', { x: 400, y: 30 }, [box(120, 0, 300, 80)], 20],
    ['a grown box already over the port leaves no stub', { x: 400, y: 30 }, [box(95, 0, 300, 80)], 0],
    ['a box beside the stub line does not count', { x: 400, y: 30 }, [box(110, 30, 300, 80)], 30],
  ])('%s', (_name, other, obstacles, length) => {
    expect(portStubEnd(port, 'right', obstacles as Rect[], other as Point | null)).toEqual({ x: 100 + length, y: 30 });
  });
});

describe.each(routers)('routing one cable (%s)', (_, route) => {
  it('joins facing ports 40 apart in a straight line', () => {
    const scene = deviceScene([
      { id: 'a', x: 0, y: 0, ports: [{ id: 'out', side: 'right', offset: 0.5 }] },
      { id: 'b', x: 140, y: 0, ports: [{ id: 'in', side: 'left', offset: 0.5 }] },
    ]);
    expect(route({ x: 100, y: 30 }, 'right', { x: 140, y: 30 }, 'left', scene, 'a', 'b')).toEqual([
      { x: 100, y: 30 },
      { x: 140, y: 30 },
    ]);
  });

  it('goes around its own device when the port faces away', () => {
    const scene = deviceScene([
      { id: 'a', x: 0, y: 0 },
      { id: 'b', x: 300, y: 0 },
    ]);
    const points = route({ x: 0, y: 30 }, 'left', { x: 300, y: 30 }, 'left', scene, 'a', 'b');
    expect(points.slice(0, 2)).toEqual([
      { x: 0, y: 30 },
      { x: -30, y: 30 },
    ]);
    expect(cutsThrough(points, box(0, 0, 100, 60))).toBe(false);
  });

  it('avoids a device standing between the ends', () => {
    const scene = deviceScene([
      { id: 'a', x: 0, y: 0 },
      { id: 'wall', x: 200, y: -100, w: 60, h: 260 },
      { id: 'b', x: 400, y: 0 },
    ]);
    const points = route({ x: 100, y: 30 }, 'right', { x: 400, y: 30 }, 'left', scene, 'a', 'b');
    expect(cutsThrough(points, box(180, -120, 280, 180))).toBe(false);
  });

  it('answers equal but distinct lists for the same request', () => {
    routeCache.clear();
    resetPlainRouteCache();
    const scene = deviceScene([
      { id: 'a', x: 0, y: 0 },
      { id: 'wall', x: 200, y: -100, w: 60, h: 260 },
      { id: 'b', x: 400, y: 0 },
    ]);
    const first = route({ x: 100, y: 30 }, 'right', { x: 400, y: 30 }, 'left', scene, 'a', 'b');
    const second = route({ x: 100, y: 30 }, 'right', { x: 400, y: 30 }, 'left', scene, 'a', 'b');
    expect(second).toEqual(first);
    expect(second).not.toBe(first);
    expect(second.some((p, i) => p === first[i])).toBe(false);
  });

  it.each([
    [80, false],
    [81, true],
  ])('with %i obstacles in the window while dragging, the Z shape is %s', (count, zShape) => {
    const crowd = Array.from({ length: count - 2 }, (_, k) => ({ id: `o${k}`, x: -250 + (k % 10) * 30, y: -350 + Math.floor(k / 10) * 30, w: 4, h: 4 }));
    const scene = deviceScene([{ id: 'a', x: 0, y: 0 }, { id: 'b', x: 400, y: 200 }, ...crowd]);
    const points = route({ x: 100, y: 30 }, 'right', { x: 400, y: 230 }, 'left', scene, 'a', 'b', [], 80);
    const z = [
      { x: 100, y: 30 },
      { x: 370, y: 30 },
      { x: 370, y: 230 },
      { x: 400, y: 230 },
    ];
    if (zShape) expect(points).toEqual(z);
    else expect(points).not.toEqual(z);
  });
});

describe('route cache keys', () => {
  it('tell 0 from -0', () => {
    expect(plainRouteCacheKey({ x: 0, y: 1 }, { x: 2, y: 3 }, [], [])).not.toBe(plainRouteCacheKey({ x: -0, y: 1 }, { x: 2, y: 3 }, [], []));
    expect(plainRouteCacheKey({ x: -0, y: 1.5 }, { x: 2, y: 3 }, [box(0, 0, 1, 1)], [H(0, 1, 2)])).toBe('-0,1.5>2,3|0,0,1,1;|H0,2,1,2;');
    const digest = (n: number) => {
      const d = new KeyDigest().reset();
      d.number(n);
      return d.value();
    };
    expect(digest(0)).not.toBe(digest(-0));
  });
});

describe('cable ends', () => {
  const scene = deviceScene([
    { id: 'a', x: 0, y: 0, rotation: 90, ports: [{ id: 'p1', side: 'top', offset: 0.25 }] },
  ]);
  it.each([
    ['a port turns with its device', 'a', 'p1', { side: 'right', position: { x: 80, y: 5 }, missingPortId: null }],
    ['a missing port starts at the box centre, facing right turned', 'a', 'gone', { side: 'bottom', position: { x: 50, y: 30 }, missingPortId: 'gone' }],
  ])('%s', (_name, device, port, expected) => {
    expect(resolvePortAnchor(device, port, scene)).toMatchObject(expected);
  });
  it('a missing device has no end', () => {
    expect(resolvePortAnchor('nobody', 'p1', scene)).toBeNull();
  });
});
