// A 64 × 64 grid over the drawing that limits renders, hit tests and framing to the cells concerned.
// Content outside the drawing falls into the border cells, so nothing is ever lost by a query.
import { boundsTouch, entityBounds, unionBounds } from './bounds';
import type { Bounds, VectorEntity } from './model';

export const GRID_SIZE = 64;

export interface EntityGrid {
  cellWidth: number;
  cellHeight: number;
  /** Occupied cells only, keyed column × 64 + row; values are entity indexes. */
  cells: Map<number, number[]>;
  bounds: Array<Bounds | null>;
}

const clampCell = (n: number) => Math.min(GRID_SIZE - 1, Math.max(0, Number.isFinite(n) ? n : 0));

function cellRange(grid: EntityGrid, box: Bounds) {
  return {
    c0: clampCell(Math.floor(box.minX / grid.cellWidth)),
    c1: clampCell(Math.floor(box.maxX / grid.cellWidth)),
    r0: clampCell(Math.floor(box.minY / grid.cellHeight)),
    r1: clampCell(Math.floor(box.maxY / grid.cellHeight)),
  };
}

export function buildEntityGrid(entities: readonly VectorEntity[], width: number, height: number): EntityGrid {
  const grid: EntityGrid = {
    cellWidth: Math.max(1e-6, width / GRID_SIZE),
    cellHeight: Math.max(1e-6, height / GRID_SIZE),
    cells: new Map(),
    bounds: new Array(entities.length),
  };
  entities.forEach((entity, index) => {
    const b = entity.kind === 'text' ? null : entityBounds(entity);
    grid.bounds[index] = b;
    if (!b) return;
    const { c0, c1, r0, r1 } = cellRange(grid, b);
    for (let c = c0; c <= c1; c += 1) {
      for (let r = r0; r <= r1; r += 1) {
        const key = c * GRID_SIZE + r;
        const cell = grid.cells.get(key);
        if (cell) cell.push(index);
        else grid.cells.set(key, [index]);
      }
    }
  });
  return grid;
}

/** Indexes of the entities whose bounds touch or overlap the box, each once, in ascending order. */
export function queryEntityGrid(grid: EntityGrid, box: Bounds): number[] {
  const { c0, c1, r0, r1 } = cellRange(grid, box);
  // A mark per entity instead of a set: a query over a whole large plan finds hundreds of
  // thousands, and reading the marks in order gives them sorted for free.
  const found = new Uint8Array(grid.bounds.length);
  let count = 0;
  for (let c = c0; c <= c1; c += 1) {
    for (let r = r0; r <= r1; r += 1) {
      const cell = grid.cells.get(c * GRID_SIZE + r);
      if (!cell) continue;
      for (const index of cell) {
        if (found[index]) continue;
        const b = grid.bounds[index];
        if (b && boundsTouch(b, box)) {
          found[index] = 1;
          count += 1;
        }
      }
    }
  }
  const indexes = new Array<number>(count);
  for (let i = 0, k = 0; k < count; i += 1) if (found[i]) indexes[k++] = i;
  return indexes;
}

export interface EntityCluster {
  entityCount: number;
  bounds: Bounds;
}

export function entityClusters(grid: EntityGrid): EntityCluster[] {
  const seen = new Set<number>();
  const clusters: EntityCluster[] = [];
  for (const start of grid.cells.keys()) {
    if (seen.has(start)) continue;
    seen.add(start);
    const stack = [start];
    const members = new Set<number>();
    while (stack.length > 0) {
      const key = stack.pop()!;
      for (const index of grid.cells.get(key)!) members.add(index);
      const col = Math.floor(key / GRID_SIZE);
      const row = key % GRID_SIZE;
      for (let dc = -1; dc <= 1; dc += 1) {
        for (let dr = -1; dr <= 1; dr += 1) {
          const c = col + dc;
          const r = row + dr;
          if (c < 0 || r < 0 || c >= GRID_SIZE || r >= GRID_SIZE) continue;
          const next = c * GRID_SIZE + r;
          if (!seen.has(next) && grid.cells.has(next)) {
            seen.add(next);
            stack.push(next);
          }
        }
      }
    }
    let bounds: Bounds | null = null;
    for (const index of members) bounds = unionBounds(bounds, grid.bounds[index]!);
    clusters.push({ entityCount: members.size, bounds: bounds! });
  }
  return clusters;
}

const diagonal = (b: Bounds) => Math.hypot(b.maxX - b.minX, b.maxY - b.minY);

export interface MainContent {
  bounds: Bounds;
  entityCount: number;
  clusterCount: number;
}

/**
 * The part of a drawing worth framing: the largest cluster of content, or a nearly as large but
 * tighter one, so that a stray title block or far-away geometry does not shrink the plan to a dot.
 */
export function findMainContent(entities: readonly VectorEntity[], width: number, height: number): MainContent | null {
  if (entities.length === 0 || !(width > 0) || !(height > 0)) return null;
  const clusters = entityClusters(buildEntityGrid(entities, width, height));
  if (clusters.length === 0) return null;
  // A stable sort keeps the order of discovery among equal counts.
  const sorted = clusters.map((c, i) => ({ c, i })).sort((a, b) => b.c.entityCount - a.c.entityCount || a.i - b.i).map((x) => x.c);
  const [first, second] = sorted;
  const main = second && second.entityCount >= 0.9 * first.entityCount && diagonal(second.bounds) < diagonal(first.bounds) ? second : first;
  return { bounds: main.bounds, entityCount: main.entityCount, clusterCount: clusters.length };
}
