// Decoded geometry of at most two drawings stays in memory: switching between two plans is
// instant, and a project of many large plans does not hold them all.
import type { VectorEntity } from '../drawing/model';

export const GEOMETRY_CACHE_CAPACITY = 2;
const cache = new Map<string, VectorEntity[]>();

export function getCachedGeometry(fileId: string): VectorEntity[] | null {
  const entities = cache.get(fileId);
  if (!entities) return null;
  cache.delete(fileId);
  cache.set(fileId, entities);
  return entities;
}

export function cacheGeometry(fileId: string, entities: VectorEntity[]): void {
  cache.delete(fileId);
  cache.set(fileId, entities);
  while (cache.size > GEOMETRY_CACHE_CAPACITY) cache.delete(cache.keys().next().value!);
}

export function clearGeometryCache(): void {
  cache.clear();
}
