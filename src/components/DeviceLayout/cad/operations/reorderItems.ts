export type OrderMode = 'front' | 'back' | 'forward' | 'backward';

/**
 * New stacking positions of the drawing's devices: ordered by z (none lowest), then by list order;
 * only those whose z changes are returned.
 */
export function reorderItems(all: ReadonlyArray<{ id: string; z: number | null }>, selected: ReadonlyArray<string>, mode: OrderMode): Array<{ id: string; z: number }> {
  const chosen = new Set(selected);
  const order = all
    .map((d, index) => ({ ...d, index }))
    .sort((a, b) => (a.z ?? -Infinity) - (b.z ?? -Infinity) || a.index - b.index);
  let next = [...order];
  if (mode === 'front') next = [...order.filter((d) => !chosen.has(d.id)), ...order.filter((d) => chosen.has(d.id))];
  else if (mode === 'back') next = [...order.filter((d) => chosen.has(d.id)), ...order.filter((d) => !chosen.has(d.id))];
  else if (mode === 'forward') {
    for (let i = next.length - 2; i >= 0; i -= 1) {
      if (chosen.has(next[i].id) && !chosen.has(next[i + 1].id)) [next[i], next[i + 1]] = [next[i + 1], next[i]];
    }
  } else {
    for (let i = 1; i < next.length; i += 1) {
      if (chosen.has(next[i].id) && !chosen.has(next[i - 1].id)) [next[i], next[i - 1]] = [next[i - 1], next[i]];
    }
  }
  // An order that did not move keeps its z values, unset ones included.
  if (next.every((d, i) => d === order[i])) return [];
  return next.map((d, z) => ({ id: d.id, z, old: d.z })).filter((d) => d.old !== d.z).map(({ id, z }) => ({ id, z }));
}
