// Uniform grids that answer "which items lie near this rectangle" without scanning every item.
// A query answers each item once, in the order the items were added, so that sums over the
// answers come out bit for bit the same as a scan of the whole list.
import type { Rect } from './types';

/** Indices of items in a uniform grid of square cells, each item registered over its bounds. */
export class UniformGrid {
  private readonly cells = new Map<number, number[]>();
  private stamps = new Uint32Array(64);
  private stamp = 0;
  private count = 0;
  private readonly found: number[] = [];

  constructor(private readonly cellSize: number) {}

  get size(): number {
    return this.count;
  }

  /** Cells are keyed by one number; columns and rows far beyond any schematic would collide, harmlessly. */
  private cellKey(cx: number, cy: number): number {
    return cx * 1_048_576 + cy;
  }

  add(bounds: Rect): number {
    const item = this.count++;
    if (item >= this.stamps.length) {
      const grown = new Uint32Array(this.stamps.length * 2);
      grown.set(this.stamps);
      this.stamps = grown;
    }
    const s = this.cellSize;
    const cx1 = Math.floor(bounds.x1 / s);
    const cx2 = Math.floor(bounds.x2 / s);
    const cy1 = Math.floor(bounds.y1 / s);
    const cy2 = Math.floor(bounds.y2 / s);
    for (let cx = cx1; cx <= cx2; cx++) {
      for (let cy = cy1; cy <= cy2; cy++) {
        const key = this.cellKey(cx, cy);
        const list = this.cells.get(key);
        if (list) list.push(item);
        else this.cells.set(key, [item]);
      }
    }
    return item;
  }

  /** Items whose cells meet the rectangle, ascending; the answer is reused by the next query. */
  query(r: Rect): number[] {
    const found = this.found;
    found.length = 0;
    if (++this.stamp === 0xffffffff) {
      this.stamps.fill(0);
      this.stamp = 1;
    }
    const s = this.cellSize;
    const cx1 = Math.floor(r.x1 / s);
    const cx2 = Math.floor(r.x2 / s);
    const cy1 = Math.floor(r.y1 / s);
    const cy2 = Math.floor(r.y2 / s);
    let sorted = true;
    for (let cx = cx1; cx <= cx2; cx++) {
      for (let cy = cy1; cy <= cy2; cy++) {
        const list = this.cells.get(this.cellKey(cx, cy));
        if (!list) continue;
        for (let k = 0; k < list.length; k++) {
          const item = list[k];
          if (this.stamps[item] === this.stamp) continue;
          this.stamps[item] = this.stamp;
          if (found.length > 0 && found[found.length - 1] > item) sorted = false;
          found.push(item);
        }
      }
    }
    if (!sorted) found.sort((a, b) => a - b);
    return found;
  }
}
