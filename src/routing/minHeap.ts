// The search's priority queue: one typed array of (cost, state) pairs side by side, so that a
// step down the heap reads both children from one cache line, and tie rules that make routes of
// equal cost come out one way only (a parent moves down only when strictly dearer).
import { HEAP_INITIAL_CAPACITY } from './constants';

export class MinHeap {
  /** Entry k: cost at 2k, state at 2k + 1. */
  private entries = new Float64Array(HEAP_INITIAL_CAPACITY * 2);
  size = 0;
  /** Cost of the entry taken by the last pop. */
  poppedCost = 0;

  clear(): void {
    this.size = 0;
  }

  push(cost: number, state: number): void {
    if (this.size * 2 === this.entries.length) {
      const grown = new Float64Array(this.entries.length * 2);
      grown.set(this.entries);
      this.entries = grown;
    }
    const entries = this.entries;
    let i = this.size++;
    while (i > 0) {
      const parent = (i - 1) >> 1;
      const parentCost = entries[2 * parent];
      if (!(parentCost > cost)) break;
      entries[2 * i] = parentCost;
      entries[2 * i + 1] = entries[2 * parent + 1];
      i = parent;
    }
    entries[2 * i] = cost;
    entries[2 * i + 1] = state;
  }

  /** Takes the cheapest entry and answers its state; its cost is left in poppedCost. */
  pop(): number {
    const entries = this.entries;
    const top = entries[1];
    this.poppedCost = entries[0];
    const size = --this.size;
    if (size > 0) {
      const cost = entries[2 * size];
      const state = entries[2 * size + 1];
      // The slot just vacated reads as infinitely dear, so a lone left child needs no test of
      // its own below.
      entries[2 * size] = Infinity;
      let i = 0;
      let child = 1;
      while (child < size) {
        // The left child wins unless the right one is strictly cheaper; either moves up only
        // when strictly cheaper than the entry that sinks.
        let childCost = entries[2 * child];
        const rightCost = entries[2 * child + 2];
        if (rightCost < childCost) {
          child++;
          childCost = rightCost;
        }
        if (!(childCost < cost)) break;
        entries[2 * i] = childCost;
        entries[2 * i + 1] = entries[2 * child + 1];
        i = child;
        child = 2 * i + 1;
      }
      entries[2 * i] = cost;
      entries[2 * i + 1] = state;
    }
    return top;
  }
}
