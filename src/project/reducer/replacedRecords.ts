// Which records an in-place update replaced, kept beside the list it made. Readers that compare a
// project before and after an edit (the activity log) look here first instead of comparing every
// record of lists thousands long; a list made any other way is simply not known here.

interface Replacement {
  source: ReadonlyArray<unknown>;
  indexes: ReadonlyArray<number>;
}

const replacements = new WeakMap<ReadonlyArray<unknown>, Replacement>();
// Edits made of more steps than this are compared record by record.
const MAX_STEPS = 32;

/** Records that `list`, as long as `source`, holds `source` with only `indexes` replaced. */
export function noteReplacedRecords(list: ReadonlyArray<unknown>, source: ReadonlyArray<unknown>, indexes: ReadonlyArray<number>): void {
  replacements.set(list, { source, indexes });
}

/**
 * The indexes at which `after` may hold another record than `before`, when `after` was made from
 * `before` by in-place updates alone; null when that is not known. Every other index holds the
 * same record in both.
 */
export function replacedIndexes(before: ReadonlyArray<unknown>, after: ReadonlyArray<unknown>): number[] | null {
  if (before.length !== after.length) return null;
  const indexes = new Set<number>();
  let list = after;
  for (let step = 0; step < MAX_STEPS && list !== before; step += 1) {
    const replacement = replacements.get(list);
    if (!replacement || replacement.source.length !== list.length) return null;
    for (const index of replacement.indexes) indexes.add(index);
    list = replacement.source;
  }
  return list === before ? [...indexes].sort((a, b) => a - b) : null;
}
