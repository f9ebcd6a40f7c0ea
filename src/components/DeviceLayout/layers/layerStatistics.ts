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

export function layerStatistics(layers: ReadonlyArray<DrawingLayer>, entities: ReadonlyArray<VectorEntity>, deleted?: ReadonlySet<number>): { layers: LayerStatistic[]; bounds: Bounds | null } {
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
  let all: Bounds | null = null;
  entities.forEach((entity, index) => {
    if (deleted?.has(index)) return;
    let s = stats.get(entity.layer);
    if (!s) stats.set(entity.layer, (s = make({ name: entity.layer })));
    s.entityCount += 1;
    s.isEmpty = false;
    const b = entityBounds(entity);
    if (!b) return;
    s.bounds = unionBounds(s.bounds, b);
    all = unionBounds(all, b);
  });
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
