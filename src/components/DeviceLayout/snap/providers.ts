// Where moved things and picked points may snap: the grid, the edges and centres of other items,
// and their key points. Each provider answers, for one axis, the candidate values.

import type { CadItem } from '../cad/cadItems';
import { geometryBounds, keyPoints, type KeyPointKind } from '../cad/geometry';

export type SnapSource = 'grid' | 'edge' | 'center' | KeyPointKind;
export interface SnapCandidate {
  value: number;
  source: SnapSource;
  itemId?: string;
}
export interface SnapGuide {
  axis: 'x' | 'y';
  value: number;
  source: SnapSource;
}
export interface SnapProvider {
  id: 'grid' | 'objects' | 'keypoints';
  candidates(axis: 'x' | 'y', references: ReadonlyArray<number>): SnapCandidate[];
}

export function gridSnapProvider(step: number, origin = { x: 0, y: 0 }): SnapProvider {
  return {
    id: 'grid',
    candidates(axis, references) {
      if (!(step > 0)) return [];
      const o = origin[axis];
      return references.map((v) => ({ value: o + Math.round((v - o) / step) * step, source: 'grid' as const }));
    },
  };
}

/** The candidates of each axis built on first use and kept: a drag asks for them on every move. */
function perAxis(build: (axis: 'x' | 'y') => SnapCandidate[]): (axis: 'x' | 'y') => SnapCandidate[] {
  const built: Partial<Record<'x' | 'y', SnapCandidate[]>> = {};
  return (axis) => (built[axis] ??= build(axis));
}

export function objectSnapProvider(items: ReadonlyArray<CadItem>): SnapProvider {
  const bounds = items.map((i) => ({ id: i.id, b: geometryBounds(i.geometry) }));
  return {
    id: 'objects',
    candidates: perAxis((axis) => {
      const out: SnapCandidate[] = [];
      for (const { id, b } of bounds) {
        const [lo, hi] = axis === 'x' ? [b.minX, b.maxX] : [b.minY, b.maxY];
        out.push({ value: lo, source: 'edge', itemId: id }, { value: hi, source: 'edge', itemId: id }, { value: (lo + hi) / 2, source: 'center', itemId: id });
      }
      return out;
    }),
  };
}

export function keyPointSnapProvider(items: ReadonlyArray<CadItem>): SnapProvider {
  const points = items.flatMap((i) => keyPoints(i.geometry).map((p) => ({ ...p, id: i.id })));
  return {
    id: 'keypoints',
    candidates: perAxis((axis) => points.map((p) => ({ value: p[axis], source: p.kind, itemId: p.id }))),
  };
}
