import { describe, expect, it } from 'vitest';
import type { VectorEntity } from '../drawing/model';
import { cacheGeometry, clearGeometryCache, getCachedGeometry } from './geometryCache';

describe('the geometry memory cache', () => {
  const entities = (n: number): VectorEntity[] => [{ kind: 'line', layer: String(n), x1: 0, y1: 0, x2: n, y2: n }];

  it('keeps the two most recently used drawings and forgets all when asked', () => {
    cacheGeometry('a', entities(1));
    cacheGeometry('b', entities(2));
    expect(getCachedGeometry('a')).toEqual(entities(1));
    cacheGeometry('c', entities(3));
    expect([getCachedGeometry('a'), getCachedGeometry('b'), getCachedGeometry('c')].map((e) => e?.[0].layer ?? null)).toEqual(['1', null, '3']);
    clearGeometryCache();
    expect(getCachedGeometry('a')).toBeNull();
  });
});
