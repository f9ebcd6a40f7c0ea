// Moving one entry of an ordered list up or down, as the ↑ ↓ buttons of lists do.

/** The list with the entry at `index` swapped with its neighbour above (-1) or below (+1); the list itself at the ends. */
export function swapWithNeighbour<T>(list: readonly T[], index: number, direction: -1 | 1): readonly T[] {
  const other = index + direction;
  if (index < 0 || index >= list.length || other < 0 || other >= list.length) return list;
  const next = [...list];
  [next[index], next[other]] = [next[other], next[index]];
  return next;
}
