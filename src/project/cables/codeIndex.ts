// What numbering needs to know about the cable codes already in use, kept in maps that grow with
// each new code, so that numbering a whole project or a batch of new cables reads every code once
// instead of once per new cable.

/** The codes in use, as cable numbering asks about them. */
export interface UsedCodes {
  /** Records one more code in use (anything that is not text is no code and is ignored). */
  add(code: unknown): void;
  has(code: string): boolean;
  /** The largest number written right after "P-" or "P-S-" in a code, or null when none is. */
  highestNumber(prefix: string): number | null;
  /** The position of a triciclo prefix among the prefixes in order of first use, else their count. */
  prefixOrder(prefix: string): number;
  /** The largest all-digit middle of the codes written `before` + digits + `after`, or 0. */
  highestProgressive(before: string, after: string, separator: string): number;
}

/** The leading run of upper-case letters and digits that a hyphen follows: a code's triciclo prefix. */
export const TRICICLO_PREFIX = /^([A-Z0-9]+)-/;

// A digit run longer than this is not split into all its sub-runs (that grows with the square of
// its length); the few codes that hold one are compared one by one instead.
const LONGEST_SPLIT_RUN = 24;

const isDigit = (code: string, i: number) => {
  const c = code.charCodeAt(i);
  return c >= 48 && c <= 57;
};

/** Key of one (before, after) pair around a progressive; the length makes the split unambiguous. */
const slotKey = (before: string, after: string) => `${before.length}:${before}${after}`;

/** A separator that is one non-digit character bounds every progressive: the code's fields. */
const splitsIntoFields = (separator: string) => separator.length === 1 && !isDigit(separator, 0);

function setMax(map: Map<string, number>, key: string, value: number): void {
  const old = map.get(key);
  if (old === undefined || value > old) map.set(key, value);
}

/** Each all-digit field between separators, keyed by the text before and after it. */
function recordFieldSlots(code: string, separator: string, slots: Map<string, number>): void {
  let start = 0;
  for (let k = 0; k <= code.length; k += 1) {
    if (k < code.length && code[k] !== separator) continue;
    let digits = k > start;
    for (let i = start; digits && i < k; i += 1) digits = isDigit(code, i);
    if (digits) setMax(slots, slotKey(code.slice(0, start), code.slice(k)), parseInt(code.slice(start, k), 10));
    start = k + 1;
  }
}

/** Every all-digit stretch of the code, keyed likewise; false when a run is too long to split. */
function recordDigitSlots(code: string, slots: Map<string, number>): boolean {
  const runs: Array<[number, number]> = [];
  for (let a = 0; a < code.length; ) {
    if (!isDigit(code, a)) {
      a += 1;
      continue;
    }
    let b = a;
    while (b < code.length && isDigit(code, b)) b += 1;
    if (b - a > LONGEST_SPLIT_RUN) return false;
    runs.push([a, b]);
    a = b;
  }
  for (const [a, b] of runs) {
    for (let i = a; i < b; i += 1) {
      for (let j = i + 1; j <= b; j += 1) setMax(slots, slotKey(code.slice(0, i), code.slice(j)), parseInt(code.slice(i, j), 10));
    }
  }
  return true;
}

/** The progressive of one code for a (before, after) pair, compared directly. */
export function progressiveOf(code: string, before: string, after: string): number | null {
  if (code.length <= before.length + after.length || !code.startsWith(before) || !code.endsWith(after)) return null;
  const middle = code.slice(before.length, code.length - after.length);
  return /^\d+$/.test(middle) ? parseInt(middle, 10) : null;
}

interface ProgressiveSlots {
  slots: Map<string, number>;
  /** Codes left out of `slots` (digit-run slots only), compared one by one at each query. */
  unsplit: string[];
}

export class CableCodeIndex implements UsedCodes {
  private readonly codes = new Set<string>();
  private readonly highest = new Map<string, number>();
  private readonly prefixes = new Map<string, number>();
  /** Built on the first query of each kind ("field" and its separator, or "digits"), then kept up. */
  private readonly progressives = new Map<string, ProgressiveSlots>();

  constructor(codes: Iterable<unknown> = []) {
    for (const code of codes) this.add(code);
  }

  add(code: unknown): void {
    if (typeof code !== 'string' || this.codes.has(code)) return;
    this.codes.add(code);
    this.recordNumbers(code);
    const prefix = TRICICLO_PREFIX.exec(code);
    if (prefix && !this.prefixes.has(prefix[1])) this.prefixes.set(prefix[1], this.prefixes.size);
    for (const [kind, slots] of this.progressives) this.recordProgressives(code, kind, slots);
  }

  has(code: string): boolean {
    return this.codes.has(code);
  }

  highestNumber(prefix: string): number | null {
    return this.highest.get(prefix) ?? null;
  }

  prefixOrder(prefix: string): number {
    return this.prefixes.get(prefix) ?? this.prefixes.size;
  }

  highestProgressive(before: string, after: string, separator: string): number {
    const byFields = splitsIntoFields(separator) && (before === '' || before.endsWith(separator)) && (after === '' || after.startsWith(separator));
    const kind = byFields ? `field${separator}` : 'digits';
    let slots = this.progressives.get(kind);
    if (!slots) {
      slots = { slots: new Map(), unsplit: [] };
      for (const code of this.codes) this.recordProgressives(code, kind, slots);
      this.progressives.set(kind, slots);
    }
    let max = slots.slots.get(slotKey(before, after)) ?? 0;
    for (const code of slots.unsplit) max = Math.max(max, progressiveOf(code, before, after) ?? 0);
    return max;
  }

  /** Every hyphen of a code ends a candidate prefix; the digits after it (past "S-") are its number. */
  private recordNumbers(code: string): void {
    for (let i = code.indexOf('-'); i >= 0; i = code.indexOf('-', i + 1)) {
      const start = code.startsWith('S-', i + 1) ? i + 3 : i + 1;
      let end = start;
      while (end < code.length && isDigit(code, end)) end += 1;
      if (end > start) setMax(this.highest, code.slice(0, i), parseInt(code.slice(start, end), 10));
    }
  }

  private recordProgressives(code: string, kind: string, slots: ProgressiveSlots): void {
    if (kind === 'digits') {
      if (!recordDigitSlots(code, slots.slots)) slots.unsplit.push(code);
    } else recordFieldSlots(code, kind.slice('field'.length), slots.slots);
  }
}
