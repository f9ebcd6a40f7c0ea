// "Distribuisci sovrapposti": every cluster of devices whose boxes overlap is laid out in a grid
// of equal cells centred where the cluster was; devices already apart are not touched.
import type { Rect } from '../../../routing/types';

export const SPREAD_CELL_GAP = 24;

export interface SpreadItem {
  id: string;
  /** The box as drawn (rotated size, centred on the unrotated centre). */
  box: Rect;
  /** The type's unrotated size: positions are the unrotated top-left corner. */
  width: number;
  height: number;
}

export interface SpreadMove {
  id: string;
  x: number;
  y: number;
}

const overlaps = (a: Rect, b: Rect) => Math.min(a.x2, b.x2) - Math.max(a.x1, b.x1) > 0 && Math.min(a.y2, b.y2) - Math.max(a.y1, b.y1) > 0;

/** Groups of two or more overlapping items, in the order first met, members in list order. */
export function overlapGroups(items: ReadonlyArray<SpreadItem>): number[][] {
  const parent = items.map((_, i) => i);
  const find = (i: number): number => {
    while (parent[i] !== i) {
      parent[i] = parent[parent[i]];
      i = parent[i];
    }
    return i;
  };
  // Sorted by left edge, a pair can only overlap while the next box starts before this one ends.
  const order = items.map((_, i) => i).sort((a, b) => items[a].box.x1 - items[b].box.x1);
  for (let i = 0; i < order.length; i += 1) {
    const a = items[order[i]].box;
    for (let j = i + 1; j < order.length && items[order[j]].box.x1 < a.x2; j += 1) {
      if (overlaps(a, items[order[j]].box)) parent[find(order[i])] = find(order[j]);
    }
  }
  const groups = new Map<number, number[]>();
  items.forEach((_, i) => {
    const root = find(i);
    const group = groups.get(root);
    if (group) group.push(i);
    else groups.set(root, [i]);
  });
  return [...groups.values()].filter((g) => g.length >= 2);
}

export function distributeOverlaps(items: ReadonlyArray<SpreadItem>): { moves: SpreadMove[]; groups: number } {
  const groups = overlapGroups(items);
  const moves: SpreadMove[] = [];
  for (const group of groups) {
    const members = group.map((i) => items[i]);
    const n = members.length;
    const columns = Math.ceil(Math.sqrt(n));
    const rows = Math.ceil(n / columns);
    const cellWidth = Math.max(...members.map((m) => m.box.x2 - m.box.x1)) + SPREAD_CELL_GAP;
    const cellHeight = Math.max(...members.map((m) => m.box.y2 - m.box.y1)) + SPREAD_CELL_GAP;
    const cx = members.reduce((sum, m) => sum + (m.box.x1 + m.box.x2) / 2, 0) / n;
    const cy = members.reduce((sum, m) => sum + (m.box.y1 + m.box.y2) / 2, 0) / n;
    const left = cx - (columns * cellWidth) / 2;
    const top = cy - (rows * cellHeight) / 2;
    members.forEach((m, k) => {
      const centreX = left + (k % columns) * cellWidth + cellWidth / 2;
      const centreY = top + Math.floor(k / columns) * cellHeight + cellHeight / 2;
      moves.push({ id: m.id, x: centreX - m.width / 2, y: centreY - m.height / 2 });
    });
  }
  return { moves, groups: groups.length };
}
