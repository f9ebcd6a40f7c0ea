// One order for every list of the program: digit runs compare as numbers ("Zona 2" before
// "Zona 10"), everything else by Italian collation ignoring case and accents.

const collator = new Intl.Collator('it', { sensitivity: 'base' });
const RUNS = /\d+|\D+/g;
const isDigits = (run: string) => run.charCodeAt(0) >= 48 && run.charCodeAt(0) <= 57;

function compareDigitRuns(a: string, b: string): number {
  // Compared as numbers without converting, so long serial numbers stay exact.
  const x = a.replace(/^0+(?=\d)/, '');
  const y = b.replace(/^0+(?=\d)/, '');
  if (x.length !== y.length) return x.length - y.length;
  return x < y ? -1 : x > y ? 1 : 0;
}

export function naturalCompare(a: unknown, b: unknown): number {
  const runsA = (a === null || a === undefined ? '' : String(a)).match(RUNS) ?? [];
  const runsB = (b === null || b === undefined ? '' : String(b)).match(RUNS) ?? [];
  for (let i = 0; ; i++) {
    if (i >= runsA.length) return i >= runsB.length ? 0 : -1;
    if (i >= runsB.length) return 1;
    const x = runsA[i];
    const y = runsB[i];
    const result = isDigits(x) && isDigits(y) ? compareDigitRuns(x, y) : collator.compare(x, y);
    if (result !== 0) return result;
  }
}

export function naturalCompareIds(a: unknown, b: unknown, idA: unknown = '', idB: unknown = ''): number {
  const byLabel = naturalCompare(a, b);
  if (byLabel !== 0) return byLabel;
  const byId = naturalCompare(idA, idB);
  if (byId !== 0) return byId;
  const x = String(idA ?? '');
  const y = String(idB ?? '');
  return x < y ? -1 : x > y ? 1 : 0;
}

const defaultId = (item: unknown): string => {
  if (item !== null && typeof item === 'object' && 'id' in item) return String((item as { id: unknown }).id);
  return String(item);
};

export function sortNatural<T>(list: readonly T[], labelOf: (item: T) => unknown, idOf: (item: T) => unknown = defaultId): T[] {
  return [...list].sort((a, b) => naturalCompareIds(labelOf(a), labelOf(b), idOf(a), idOf(b)));
}

export interface NumberedRecord {
  id?: string;
  name?: string;
  number?: unknown;
}

/** Records by their number; those without a finite number after all others. */
export function sortByNumber<T extends NumberedRecord>(records: readonly T[]): T[] {
  const numberOf = (r: T) => {
    const n = typeof r.number === 'number' ? r.number : r.number === null || r.number === undefined || r.number === '' ? Number.NaN : Number(r.number);
    return Number.isFinite(n) ? n : null;
  };
  return [...records].sort((a, b) => {
    const x = numberOf(a);
    const y = numberOf(b);
    if (x !== y) {
      if (x === null) return 1;
      if (y === null) return -1;
      if (x !== y) return x - y;
    }
    return naturalCompareIds(a.name, b.name, a.id, b.id);
  });
}
