// The search's priority queue: parallel typed arrays, and tie rules that make routes of equal
// cost come out one way only (a parent moves down only when strictly dearer).
import { HEAP_INITIAL_CAPACITY } from './constants';

export class MinHeap {
  private costs = new Float64Array(HEAP_INITIAL_CAPACITY);
  private states = new Int32Array(HEAP_INITIAL_CAPACITY);
  size = 0;
  /** Cost of the entry taken by the last pop. */
  poppedCost = 0;

  clear(): void {
    this.size = 0;
  }

  push(cost: number, state: number): void {
    if (this.size === this.costs.length) {
      const costs = new Float64Array(this.costs.length * 2);
      costs.set(this.costs);
      this.costs = costs;
      const states = new Int32Array(this.states.length * 2);
      states.set(this.states);
      this.states = states;
    }
    const costs = this.costs;
    const states = this.states;
    let i = this.size++;
    while (i > 0) {
      const parent = (i - 1) >> 1;
      if (!(costs[parent] > cost)) break;
      costs[i] = costs[parent];
      states[i] = states[parent];
      i = parent;
    }
    costs[i] = cost;
    states[i] = state;
  }

  /** Takes the cheapest entry and answers its state; its cost is left in poppedCost. */
  pop(): number {
    const costs = this.costs;
    const states = this.states;
    const top = states[0];
    this.poppedCost = costs[0];
    const size = --this.size;
    if (size > 0) {
      const cost = costs[size];
      const state = states[size];
      let i = 0;
      for (;;) {
        const left = 2 * i + 1;
        const right = left + 1;
        let chosen = i;
        let chosenCost = cost;
        if (left < size && costs[left] < chosenCost) {
          chosen = left;
          chosenCost = costs[left];
        }
        if (right < size && costs[right] < chosenCost) {
          chosen = right;
          chosenCost = costs[right];
        }
        if (chosen === i) break;
        costs[i] = chosenCost;
        states[i] = states[chosen];
        i = chosen;
      }
      costs[i] = cost;
      states[i] = state;
    }
    return top;
  }
}
