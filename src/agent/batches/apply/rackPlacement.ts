// Units in a rack: a placement at position p of height h takes units p to p + h - 1. Half-width
// placements side by side share their units only when they start together and are equally tall.

import type { RackColumn } from '../agentOps';

export interface Placement {
  readonly position: number;
  readonly height: number;
  readonly column: RackColumn;
}

export const columnOf = (value: unknown): RackColumn => (value === 'left' || value === 'right' ? value : 'full');

export function placementsOverlap(a: Placement, b: Placement): boolean {
  if (a.position + a.height <= b.position || b.position + b.height <= a.position) return false;
  return a.column === 'full' || b.column === 'full' || a.column === b.column || a.position !== b.position || a.height !== b.height;
}
