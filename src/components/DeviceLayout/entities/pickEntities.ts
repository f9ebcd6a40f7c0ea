// Which imported entities a click or a dragged rectangle picks: a click the nearest drawn entity
// within a few pixels; a rectangle dragged left to right those inside it, right to left also those
// it crosses. Deleted entities and hidden layers are never picked.

import { entityBounds } from '../drawing/bounds';
import { queryEntityGrid, type EntityGrid } from '../drawing/grid';
import type { Bounds, DrawingLayer, VectorEntity } from '../drawing/model';

const distanceToSegment = (px: number, py: number, ax: number, ay: number, bx: number, by: number) => {
  const dx = bx - ax;
  const dy = by - ay;
  const len = dx * dx + dy * dy;
  const t = len === 0 ? 0 : Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / len));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
};

export function entityDistance(entity: VectorEntity, x: number, y: number): number {
  switch (entity.kind) {
    case 'line':
      return distanceToSegment(x, y, entity.x1, entity.y1, entity.x2, entity.y2);
    case 'polyline': {
      let best = Infinity;
      const pts = entity.points;
      for (let i = 1; i < pts.length; i += 1) best = Math.min(best, distanceToSegment(x, y, pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y));
      if (entity.closed && pts.length > 2) best = Math.min(best, distanceToSegment(x, y, pts[pts.length - 1].x, pts[pts.length - 1].y, pts[0].x, pts[0].y));
      return best;
    }
    case 'circle':
    case 'arc':
      return Math.abs(Math.hypot(x - entity.cx, y - entity.cy) - entity.r);
    default: {
      const b = entityBounds(entity);
      return b && x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY ? 0 : Infinity;
    }
  }
}

export interface PickSource {
  entities: ReadonlyArray<VectorEntity>;
  grid: EntityGrid | null;
  deleted: ReadonlySet<number>;
  layers: ReadonlyArray<DrawingLayer>;
}

function candidates(source: PickSource, box: Bounds): number[] {
  const hidden = new Set(source.layers.filter((l) => l.visible === false).map((l) => l.name));
  const found = source.grid ? queryEntityGrid(source.grid, box) : source.entities.map((_, i) => i);
  return found.filter((i) => !source.deleted.has(i) && !hidden.has(source.entities[i].layer));
}

export function pickEntityAt(source: PickSource, x: number, y: number, tolerance: number): number | null {
  let best: number | null = null;
  let bestDistance = tolerance;
  for (const i of candidates(source, { minX: x - tolerance, minY: y - tolerance, maxX: x + tolerance, maxY: y + tolerance })) {
    const d = entityDistance(source.entities[i], x, y);
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

export function pickEntitiesInArea(source: PickSource, rect: Bounds, crossing: boolean): number[] {
  return candidates(source, rect).filter((i) => {
    const b = entityBounds(source.entities[i]);
    if (!b) return false;
    if (crossing) return b.minX <= rect.maxX && rect.minX <= b.maxX && b.minY <= rect.maxY && rect.minY <= b.maxY;
    return b.minX >= rect.minX && b.maxX <= rect.maxX && b.minY >= rect.minY && b.maxY <= rect.maxY;
  });
}
