// Natural order of texts: runs of digits compare as numbers, other runs by Italian collation
// ignoring case and accents.

const collator = new Intl.Collator('it', { sensitivity: 'base' });
const RUNS = /(\d+|\D+)/g;

export function naturalCompare(a: string, b: string): number {
  const ra = String(a ?? '').match(RUNS) ?? [];
  const rb = String(b ?? '').match(RUNS) ?? [];
  const n = Math.min(ra.length, rb.length);
  for (let i = 0; i < n; i += 1) {
    const x = ra[i];
    const y = rb[i];
    const dx = /^\d/.test(x);
    const dy = /^\d/.test(y);
    let c: number;
    if (dx && dy) c = Number(x) - Number(y) || x.length - y.length;
    else c = collator.compare(x, y);
    if (c !== 0) return c;
  }
  return ra.length - rb.length;
}
