// Per-layer counts and bounds of a plan's entities (deleted ones left out), and the layers that
// are empty or lie far off the plan, which the automatic cleanup hides.

import { entityBounds, unionBounds } from '../drawing/bounds';
import type { Bounds, DrawingLayer, VectorEntity } from '../drawing/model';

export const LAYER_OUTLIER_FACTOR = 2.5;

export interface LayerStatistic {
  name: string;
  visible: boolean;
  color: string | null;
  colorOverride: string | null;
  obstacle: boolean;
  entityCount: number;
  bounds: Bounds | null;
  isEmpty: boolean;
  isOutlier: boolean;
}

const diagonal = (b: Bounds) => Math.hypot(b.maxX - b.minX, b.maxY - b.minY);

/** `knownBounds`, when given, holds each entity's bounds already worked out (the entity grid's), null where not known. */
export function layerStatistics(
  layers: ReadonlyArray<DrawingLayer>,
  entities: ReadonlyArray<VectorEntity>,
  deleted?: ReadonlySet<number>,
  knownBounds?: ReadonlyArray<Bounds | null>,
): { layers: LayerStatistic[]; bounds: Bounds | null } {
  const stats = new Map<string, LayerStatistic>();
  const make = (l: Partial<DrawingLayer> & { name: string }): LayerStatistic => ({
    name: l.name,
    visible: l.visible !== false,
    color: typeof l.color === 'string' ? l.color : null,
    colorOverride: typeof l.colorOverride === 'string' ? l.colorOverride : null,
    obstacle: !!l.obstacle,
    entityCount: 0,
    bounds: null,
    isEmpty: true,
    isOutlier: false,
  });
  for (const l of layers) if (!stats.has(l.name)) stats.set(l.name, make(l));
  // Widened in place: a large plan has hundreds of thousands of entities, and a new box for each
  // would be most of the work.
  const widen = (box: Bounds, b: Bounds) => {
    if (b.minX < box.minX) box.minX = b.minX;
    if (b.minY < box.minY) box.minY = b.minY;
    if (b.maxX > box.maxX) box.maxX = b.maxX;
    if (b.maxY > box.maxY) box.maxY = b.maxY;
  };
  let all: Bounds | null = null;
  for (let index = 0; index < entities.length; index += 1) {
    if (deleted?.has(index)) continue;
    const entity = entities[index];
    let s = stats.get(entity.layer);
    if (!s) stats.set(entity.layer, (s = make({ name: entity.layer })));
    s.entityCount += 1;
    s.isEmpty = false;
    const b = knownBounds?.[index] ?? entityBounds(entity);
    if (!b) continue;
    if (s.bounds) widen(s.bounds, b);
    else s.bounds = { ...b };
    if (all) widen(all, b);
    else all = { ...b };
  }
  const list = [...stats.values()];
  let reference: LayerStatistic | null = null;
  for (const s of list) if (s.bounds && (!reference || s.entityCount > reference.entityCount)) reference = s;
  const d = reference?.bounds ? diagonal(reference.bounds) : 0;
  if (reference && d > 0) {
    for (const s of list) {
      if (s === reference || s.isEmpty || !s.bounds) continue;
      s.isOutlier = diagonal(unionBounds(s.bounds, reference.bounds!)) > LAYER_OUTLIER_FACTOR * d;
    }
  }
  return { layers: list, bounds: all };
}
